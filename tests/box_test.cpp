// The bonus button: its looks per state, the strict hover area, the level-triggered click, the
// seconds left of a running power, its placement on the page and its run-time error.
#include "ui/box.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "support/colours.h"
#include "support/game_run.h"

namespace wedgora {
namespace {

using namespace test;

// Each test starts from page 1 filled with kMarker, so any pixel still kMarker after a BOX call is
// one the button did not draw.
class BoxTest : public ::testing::Test {
 protected:
  BoxTest() {
    platform.openGameScreen();
    // The work page is page 1, and page() reads that same page.
    platform.setWorkPage(1);
    wipe();
  }

  // Clearing in kMarker lets the tests tell untouched pixels apart from the rim, panel and caption
  // colours.
  void wipe() {
    platform.setColour(kMarker, kMarker, kBothColours);
    platform.clear();
  }

  // The Clear button of the game: (270, 50) to (370, 70).
  std::int32_t clearButton(std::int32_t state, const std::string& caption = "Clear [C]") {
    // Wiping first means the pixels checked afterwards come from this call alone.
    wipe();
    // Centre x 320 and width 100 give edges 270 and 370; top y 50 and height 20 give bottom 70.
    return BOX(platform, 320, 50, 100, 20, caption, state, 0);
  }

  const Page& page() const { return platform.page(1); }

  DrivenPlatform platform;
};

TEST_F(BoxTest, OnlyAnAvailableButtonAnswersTheLeftButton) {
  platform.move(320, 60);
  platform.buttonDown();
  struct Case {
    std::int32_t state;
    std::int32_t result;
    Colour rim;
  };
  // Only state 1 both clicks and turns the rim yellow; every other state, -1 included, returns 0
  // and keeps a blue rim even under a pressed pointer.
  for (const Case& c : {Case{0, 0, kBlue}, Case{1, 1, kYellow}, Case{2, 0, kBlue},
                        Case{3, 0, kBlue}, Case{-1, 0, kBlue}}) {
    EXPECT_EQ(clearButton(c.state), c.result) << "state " << c.state;
    EXPECT_EQ(page().at(270, 50), c.rim) << "state " << c.state;
  }
}

TEST_F(BoxTest, TheHoverAreaLiesStrictlyInsideTheRim) {
  platform.buttonDown();
  struct Case {
    int x, y;
    bool inside;
  };
  // Pixels on the rim itself (x 270 or 370, y 50 or 70) are outside; the four points one pixel in
  // from each corner are the outermost inside points.
  const Case cases[] = {
      {270, 60, false}, {370, 60, false}, {320, 50, false}, {320, 70, false},
      {271, 51, true},  {369, 69, true},  {271, 69, true},  {369, 51, true},
      {269, 60, false}, {320, 71, false}, {5, 5, false},
  };
  for (const Case& c : cases) {
    platform.move(c.x, c.y);
    EXPECT_EQ(clearButton(1), c.inside ? 1 : 0) << c.x << ", " << c.y;
    // State 1 shows a green rim when the pointer is outside the area and a yellow one inside it.
    EXPECT_EQ(page().at(270, 50), c.inside ? kYellow : kGreen) << c.x << ", " << c.y;
  }
}

TEST_F(BoxTest, HoverWithoutTheLeftButtonOnlyLightsTheRim) {
  platform.move(320, 60);
  EXPECT_EQ(clearButton(1), 0);
  EXPECT_EQ(page().at(270, 50), kYellow);
  platform.buttonDown(1);  // the right button is no click
  EXPECT_EQ(clearButton(1), 0);
}

TEST_F(BoxTest, AFailedPollIsNoClick) {
  platform.move(320, 60);
  platform.buttonDown();
  ScriptEvent leave;
  leave.kind = ScriptEvent::Kind::kLeave;
  // With the injected leave event the poll fails, so BOX neither clicks nor lights the rim,
  // although the pointer and button were set for a click.
  platform.inject(leave);
  EXPECT_EQ(clearButton(1), 0);
  EXPECT_EQ(page().at(270, 50), kGreen);
}

TEST_F(BoxTest, TheClickLastsAsLongAsTheButtonIsHeld) {
  platform.move(320, 60);
  platform.buttonDown();
  // There is no edge detection: every frame with the button held returns 1.
  for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(clearButton(1), 1) << frame;
  platform.buttonUp();
  EXPECT_EQ(clearButton(1), 0);
  // A press that began elsewhere counts once the pointer comes in with it still down.
  platform.move(5, 5);
  platform.buttonDown();
  EXPECT_EQ(clearButton(1), 0);
  // The button is still down from the press at (5, 5), so moving inside is enough for a click.
  platform.move(300, 55);
  EXPECT_EQ(clearButton(1), 1);
}

TEST_F(BoxTest, ARimThreePixelsWideAroundABlackPanel) {
  clearButton(0, "");
  // The corners and the inner point 272 are blue, so the rim covers offsets 0 to 2 from each edge;
  // 273 is the first panel pixel.
  const std::pair<int, int> rim[] = {{270, 50}, {272, 52}, {370, 70}, {368, 68}, {270, 70}};
  for (auto [x, y] : rim) EXPECT_EQ(page().at(x, y), kBlue) << x << ", " << y;
  const std::pair<int, int> panel[] = {{273, 53}, {367, 67}, {320, 60}};
  for (auto [x, y] : panel) EXPECT_EQ(page().at(x, y), kBlack) << x << ", " << y;
  const std::pair<int, int> outside[] = {{269, 50}, {371, 70}, {320, 49}, {320, 71}};
  for (auto [x, y] : outside) EXPECT_EQ(page().at(x, y), kMarker) << x << ", " << y;
}

TEST_F(BoxTest, TheGameButtonsStandWhereTheyShould) {
  struct Case {
    std::int32_t x, y, height;
    const char* caption;
    int left, right, captionX;
  };
  // Captions start at the centre minus 4 pixels per character: "Clear [C]" has 9, so 320 - 36 =
  // 284; "Freeze [Z]" has 10, giving 160; "x2 [X]" has 6, giving 416.
  const Case cases[] = {
      {320, 50, 20, "Clear [C]", 270, 370, 284},
      {200, 370, 30, "Freeze [Z]", 150, 250, 160},
      {440, 370, 30, "x2 [X]", 390, 490, 416},
  };
  for (const Case& c : cases) {
    wipe();
    BOX(platform, c.x, c.y, 100, c.height, c.caption, 0, 0);
    const int bottom = c.y + c.height;
    EXPECT_EQ(page().at(c.left, c.y), kBlue) << c.caption;
    EXPECT_EQ(page().at(c.right, bottom), kBlue) << c.caption;
    EXPECT_EQ(page().at(c.left - 1, c.y), kMarker) << c.caption;
    EXPECT_EQ(page().at(c.right + 1, bottom), kMarker) << c.caption;
    // The caption's top row is 3 pixels below the button's top, whatever the height.
    EXPECT_TRUE(textShownAt(page(), c.captionX, c.y + 3, c.caption, kWhite));
  }
}

TEST_F(BoxTest, HalfPixelsGoToTheEvenNeighbour) {
  // Width 25: x 100 gives 87.5 and x 101 gives 88.5, both 88; a one-character caption at
  // 88 + 12.5 - 4 = 96.5 starts at 96.
  for (std::int32_t x : {100, 101}) {
    wipe();
    BOX(platform, x, 200, 25, 20, "A", 0, 0);
    // Columns 88 to 113 are 26 pixels: the right edge is left plus width, inclusive.
    EXPECT_EQ(page().at(88, 200), kBlue) << x;
    EXPECT_EQ(page().at(87, 200), kMarker) << x;
    EXPECT_EQ(page().at(113, 220), kBlue) << x;
    EXPECT_EQ(page().at(114, 220), kMarker) << x;
    EXPECT_TRUE(textShownAt(page(), 96, 203, "A", kWhite)) << x;
  }
}

TEST_F(BoxTest, ARunningPowerShowsItsWholeSecondsLeft) {
  struct Case {
    std::int32_t frames;
    const char* text;
  };
  // Seconds are frames / 30 rounded down: 749 gives 24.97, shown as 24; -1 gives -0.03, shown as
  // -1; -31 gives -1.03, shown as -2.
  const Case cases[] = {
      {750, "Active! 25"}, {749, "Active! 24"}, {720, "Active! 24"},
      {719, "Active! 23"}, {29, "Active! 0"},   {0, "Active! 0"},
      {-1, "Active! -1"},  {-30, "Active! -1"}, {-31, "Active! -2"},
  };
  for (const Case& c : cases) {
    wipe();
    BOX(platform, 200, 370, 100, 30, "", 2, c.frames);
    // The line is centred on x 200 at 4 pixels a character and sits at y 385, 15 below the top of
    // this 30-high box.
    const int x = 200 - 4 * int(std::string(c.text).size());
    EXPECT_TRUE(textShownAt(page(), x, 385, c.text, kWhite)) << c.frames;
  }
  // Other states show no second line, whatever the frames.
  for (std::int32_t state : {0, 1, 3}) {
    wipe();
    // In state 2, 750 frames would read 25; the caption is empty, so any white pixel could only be
    // that line.
    BOX(platform, 200, 370, 100, 30, "", state, 750);
    int white = 0;
    // The scan covers the whole button, 150 to 250 by 370 to 400, rim included.
    for (int y = 370; y <= 400; ++y) {
      for (int x = 150; x <= 250; ++x) white += page().at(x, y) == kWhite ? 1 : 0;
    }
    EXPECT_EQ(white, 0) << "state " << state;
  }
}

}  // namespace
}  // namespace wedgora
