// The layer's input state: key queue order, the quick-press rule and the mouse's -1 rule.
#include <gtest/gtest.h>

#include "platform/input_state.h"

namespace wedgora {
namespace {

constexpr double kFrame = InputState::kQuickPressHold;

TEST(InputState, KeysComeOutInTheOrderTyped) {
  InputState in;
  for (const char* k : {"a", "B", "\xFFH", " "}) in.queueKey(k);
  EXPECT_EQ(in.readKey(), "a");
  EXPECT_EQ(in.readKey(), "B");
  EXPECT_EQ(in.readKey(), "\xFFH");
  EXPECT_EQ(in.readKey(), " ");
  EXPECT_EQ(in.readKey(), "");
}

TEST(InputState, CloseRequestQueuesTheCloseCode) {
  InputState in;
  in.closeRequest();
  EXPECT_EQ(in.readKey(), std::string("\xFF") + "k");
}

TEST(InputState, AFullQueueDropsNewKeysButNotTheCloseRequest) {
  InputState in;
  for (std::size_t i = 0; i < InputState::kKeyQueueSize; ++i)
    in.queueKey(std::string(1, char('a' + i)));
  in.queueKey("z");  // dropped: the queue is full
  in.closeRequest();
  for (std::size_t i = 0; i < InputState::kKeyQueueSize; ++i) {
    EXPECT_EQ(in.readKey(), std::string(1, char('a' + i)));
  }
  EXPECT_EQ(in.readKey(), std::string("\xFF") + "k");
  EXPECT_EQ(in.readKey(), "");
  // Room again: keys are taken as before.
  in.queueKey("z");
  EXPECT_EQ(in.readKey(), "z");
}

TEST(InputState, HeldKeyReadsHeldUntilReleased) {
  InputState in;
  in.keyDown(scan::kEsc);
  EXPECT_TRUE(in.keyHeld(scan::kEsc, 0.01));
  EXPECT_TRUE(in.keyHeld(scan::kEsc, 5.0));
  in.keyUp(scan::kEsc);
  EXPECT_FALSE(in.keyHeld(scan::kEsc, 5.001));
}

// A tap whose press and release both land between two reads is not lost: the first read sees it
// held, however late it comes, and the hold runs for kFrame from that read. So 2.0 + 0.99 frames
// still reads held and 2.0 + 1.01 frames does not.
TEST(InputState, QuickTapBetweenReadsLastsOneFrameFromFirstRead) {
  InputState in;
  in.keyDown(scan::kEsc);
  in.keyUp(scan::kEsc);
  EXPECT_TRUE(in.keyHeld(scan::kEsc, 2.0));  // first read sees it, however late
  EXPECT_TRUE(in.keyHeld(scan::kEsc, 2.0 + kFrame * 0.99));
  EXPECT_FALSE(in.keyHeld(scan::kEsc, 2.0 + kFrame * 1.01));
}

// The press was already seen held by a poll, so the release ends it at the next poll with no added
// frame.
TEST(InputState, PressSeenHeldThenReleasedIsNotStretched) {
  InputState in;
  in.mouseButton(0, true);
  in.pointerAt(10, 10);
  EXPECT_EQ(in.pollMouse(0.1).buttons, 1);
  in.mouseButton(0, false);
  EXPECT_EQ(in.pollMouse(0.2001).buttons, 0);
}

// All three polls at 3.01, 3.02 and 3.03 fall within kFrame of the first poll that saw the click,
// so each reads button 0 down. A poll just past that frame reads it up.
TEST(InputState, QuickClickIsSeenByEveryPollOfItsFrameThenReleased) {
  InputState in;
  in.pointerAt(100, 200);
  in.mouseButton(0, true);
  in.mouseButton(0, false);
  for (double t : {3.01, 3.02, 3.03}) EXPECT_EQ(in.pollMouse(t).buttons, 1) << t;
  EXPECT_EQ(in.pollMouse(3.01 + kFrame + 0.001).buttons, 0);
}

// A press and a release that both happen while the pointer is off the page leave no click to be
// seen once the pointer returns.
TEST(InputState, AClickOffThePageIsNoPressWhenThePointerComesBack) {
  InputState in;
  in.pointerLeft();
  in.mouseButton(0, true);
  in.mouseButton(0, false);
  in.pointerAt(220, 190);
  EXPECT_EQ(in.pollMouse(1.1).buttons, 0);
}

TEST(InputState, APressOnThePageReleasedOffItStillCounts) {
  InputState in;
  in.pointerAt(220, 190);
  in.mouseButton(0, true);
  in.pointerLeft();
  in.mouseButton(0, false);
  // With the pointer off the page the poll fails and reads -1. The release that happened there
  // still reaches the next poll made on the page, as a click held for one frame.
  EXPECT_EQ(in.pollMouse(1.02).buttons, -1);
  in.pointerAt(220, 190);
  EXPECT_EQ(in.pollMouse(1.1).buttons, 1);  // seen for one frame: the release then clicks
  EXPECT_EQ(in.pollMouse(1.1 + kFrame + 0.001).buttons, 0);
}

TEST(InputState, ButtonsMapToBits) {
  InputState in;
  in.pointerAt(1, 2);
  in.mouseButton(1, true);
  in.mouseButton(2, true);
  MouseState m = in.pollMouse(0.5);
  // Button n sets bit 1 << n: buttons 1 and 2 give 2 + 4 = 6, as button 0 gave 1 above.
  EXPECT_EQ(m.buttons, 6);
  EXPECT_EQ(m.x, 1);
  EXPECT_EQ(m.y, 2);
  EXPECT_EQ(m.result, 0);
  EXPECT_EQ(m.clip, 0);
}

TEST(InputState, FailedPollReportsMinusOneEverywhere) {
  struct Case {
    const char* name;
    bool leave;
    bool unfocus;
  };
  // Either a pointer off the page or a window without the focus makes the poll fail, even with a
  // button held.
  for (Case c : {Case{"pointer outside", true, false}, Case{"window inactive", false, true}}) {
    InputState in;
    in.pointerAt(50, 60);
    in.mouseButton(0, true);
    if (c.leave) in.pointerLeft();
    if (c.unfocus) in.focus(false);
    MouseState m = in.pollMouse(1.0);
    for (int v : {m.x, m.y, m.wheel, m.buttons, m.clip, m.result}) EXPECT_EQ(v, -1) << c.name;
  }
}

// A key let go while another window has the focus was let go where the game was not: it
// reads held until it is pressed and let go here again. The buttons are let go.
TEST(InputState, LosingFocusLetsGoOfTheButtonsAndMissesKeyReleases) {
  InputState in;
  in.pointerAt(5, 5);
  in.keyDown(scan::kEsc);
  in.mouseButton(0, true);
  in.focus(false);
  in.keyUp(scan::kEsc);
  in.focus(true);
  // Focus loss drops the buttons at once, but the key released elsewhere stays held until a press
  // and a release happen here.
  EXPECT_TRUE(in.keyHeld(scan::kEsc, 1.0));
  EXPECT_EQ(in.pollMouse(1.0).buttons, 0);
  in.keyDown(scan::kEsc);
  in.keyUp(scan::kEsc);
  EXPECT_TRUE(in.keyHeld(scan::kEsc, 2.0));  // the tap, seen for one frame
  EXPECT_FALSE(in.keyHeld(scan::kEsc, 2.0 + kFrame * 1.01));
}

TEST(InputState, OutOfRangeScanCodesAreIgnored) {
  InputState in;
  // Scan codes outside the held-key table and button numbers past the button bits are dropped
  // without effect.
  in.keyDown(-5);
  in.keyDown(999);
  EXPECT_FALSE(in.keyHeld(-5, 0));
  EXPECT_FALSE(in.keyHeld(999, 0));
  in.mouseButton(7, true);
  in.pointerAt(0, 0);
  EXPECT_EQ(in.pollMouse(0).buttons, 0);
}

}  // namespace
}  // namespace wedgora
