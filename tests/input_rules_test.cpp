// The input rules the frame loop, the screens and the dialogs share: the press-and-release
// latch, Esc on release, draining the key queue, and the text and hover geometry they use.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/coordinates.h"
#include "platform/font.h"
#include "platform/headless.h"
#include "ui/input_rules.h"

namespace wedgora {
namespace {

TEST(InputRules, TheLatchAnswersOnceAtTheFirstReleaseAfterAPress) {
  // Each row: a sequence of (down, up) looks and the answers expected at each.
  const struct {
    const char* name;
    std::vector<std::pair<bool, bool>> looks;
    std::vector<bool> answers;
  } cases[] = {
      {"up without a press", {{false, true}, {false, true}}, {false, false}},
      {"press, then release", {{true, false}, {false, true}}, {false, true}},
      {"held for several looks",
       {{true, false}, {true, false}, {false, true}},
       {false, false, true}},
      {"released once only", {{true, false}, {false, true}, {false, true}}, {false, true, false}},
      {"seen down and up in one look", {{true, true}}, {true}},
      {"neither down nor up (a look that tells nothing)",
       {{true, false}, {false, false}, {false, true}},
       {false, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool held = false;
    int heldNumber = 0;  // the game's own latches are integers as well as flags
    for (std::size_t i = 0; i < c.looks.size(); ++i) {
      const auto [down, up] = c.looks[i];
      EXPECT_EQ(latchRelease(held, down, [up = up] { return up; }), c.answers[i]) << "look " << i;
      EXPECT_EQ(latchRelease(heldNumber, down, [up = up] { return up; }), c.answers[i]);
      EXPECT_EQ(held, heldNumber == 1);
    }
  }
}

TEST(InputRules, TheLatchAsksWhetherTheControlIsUpOnlyWhileAPressIsRemembered) {
  int asked = 0;
  bool held = false;
  const auto up = [&asked] { return ++asked, true; };
  latchRelease(held, false, up);
  EXPECT_EQ(asked, 0);
  latchRelease(held, true, up);
  EXPECT_EQ(asked, 1);
}

TEST(InputRules, EscActsWhenLetGoNotWhenPressed) {
  HeadlessPlatform platform(Script().press(Key::esc()).at(1.0).release(Key::esc()));
  ASSERT_EQ(platform.openGameScreen(), 0);
  bool held = false;
  platform.sleepMs(10);
  EXPECT_FALSE(escReleased(platform, held));  // down: nothing yet
  EXPECT_TRUE(held);
  platform.sleepMs(1500);
  EXPECT_TRUE(escReleased(platform, held));  // let go: now
  EXPECT_FALSE(held);
  EXPECT_FALSE(escReleased(platform, held));  // and only once
}

TEST(InputRules, DrainingEmptiesTheKeyQueue) {
  HeadlessPlatform platform(Script().type("pq ").closeRequest());
  ASSERT_EQ(platform.openGameScreen(), 0);
  platform.sleepMs(10);
  drainKeys(platform);
  EXPECT_EQ(platform.readKey(), "");
}

TEST(InputRules, TextIsCentredOnTheFontsCellWidth) {
  const struct {
    double column;
    std::size_t length;
    std::int32_t left;
  } cases[] = {
      {320, 0, 320},   {320, 1, 316},  {320, 9, 284}, {320.5, 1, 316},  // 316.5 to even
      {321.5, 1, 318}, {70.0, 10, 30}, {0, 3, -12},   {1e12, 1, INT_MAX}, {-1e12, 1, INT_MIN},
  };
  for (auto c : cases) {
    EXPECT_EQ(centredTextLeft(c.column, c.length), c.left) << c.column << ", " << c.length;
  }
  EXPECT_EQ(rightAlignedTextLeft(640, 3), 616);
  EXPECT_EQ(rightAlignedTextLeft(INT_MIN, 2), INT_MIN);
}

TEST(InputRules, InsideARectangleLeavesOutItsEdges) {
  const struct {
    std::int64_t x, y;
    bool inside;
  } cases[] = {
      {15, 15, true},  {11, 11, true},  {19, 19, true},  {10, 15, false},      {20, 15, false},
      {15, 10, false}, {15, 20, false}, {-1, -1, false}, {INT_MAX, 15, false},
  };
  for (auto c : cases) {
    EXPECT_EQ(strictlyInside(c.x, c.y, 10, 10, 20, 20), c.inside) << c.x << ", " << c.y;
  }
  // Wide sides do not wrap: a rectangle reaching past the 32-bit range still holds its inside.
  EXPECT_TRUE(strictlyInside(INT_MAX, 0, INT_MAX - 1, -1, std::int64_t(INT_MAX) + 1, 1));
}

}  // namespace
}  // namespace wedgora
