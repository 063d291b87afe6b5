// Hostile but legal calls: numbers far outside what the game passes, texts of any byte. Nothing
// may touch memory outside the page (the sanitizer build runs these calls), and each call draws
// exactly what its geometry puts on the work page: from far away, nothing at all.
//
// The same arguments for the turn gauge, the backdrop and the dimming are rows of those
// procedures' tables in board_test.cpp.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "draw/board.h"
#include "support/colours.h"
#include "support/game_run.h"
#include "support/headless_fixture.h"
#include "ui/box.h"

namespace wedgora {
namespace {

using namespace test;

constexpr int kMin = INT_MIN;
constexpr int kMax = INT_MAX;

std::string everyByte() {
  std::string text;
  for (int b = 0; b < 256; ++b) text += char(b);
  return text;
}

// The pointer over the Clear button with the left button down, and the work page painted in a
// colour the game never draws, so that any drawing shows.
struct MarkedScreen : HeadlessScreen {
  MarkedScreen() : HeadlessScreen(Script().move(320, 60).buttonDown()) {
    platform.setColour(kYellow, kMarker, kBothColours);
    platform.clear();
  }
};

// Whether the work page holds `ink` exactly where `drawn` says and the marker everywhere else.
testing::AssertionResult pageIs(const Page& page, const std::function<bool(int, int)>& drawn,
                                Colour ink) {
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      const Colour want = drawn(x, y) ? ink : kMarker;
      if (page.at(x, y) != want) {
        return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                           << page.at(x, y) << ", expected " << want;
      }
    }
  }
  return testing::AssertionSuccess();
}

TEST(HostileCalls, FromFarAwayNothingIsDrawn) {
  const std::string caption = everyByte() + everyByte();
  struct Case {
    const char* name;
    std::function<void(Platform&)> call;
  };
  const Case cases[] = {
      {"SHOWSEG far away with every code",
       [](Platform& p) {
         for (int code : {kMin, -1, 0, 5, 6, 99, kMax}) {
           for (int xy : {kMin, -60, 630, kMax}) SHOWSEG(p, xy, xy, 1 + (code & 3), code);
         }
       }},
      {"CIRCHI far away with huge radii",
       [](Platform& p) {
         for (int r : {kMin, -7, 0, 1000, kMax - 3, kMax}) CIRCHI(p, kMax, kMin, r);
       }},
      {"GAUGE far away", [](Platform& p) { GAUGE(p, kMin, kMax, 5, 10); }},
      {"BOX far away in every state, with any caption",
       [&](Platform& p) {
         for (int state : {kMin, -1, 0, 1, 2, 3, kMax}) {
           for (int frames : {kMin, -31, 0, 750, kMax}) {
             EXPECT_EQ(BOX(p, kMax, kMin, kMax, kMax, caption, state, frames), 0);
             EXPECT_EQ(BOX(p, kMin, kMax, kMin, kMin, caption, state, frames), 0);
           }
         }
       }},
      {"primitives far outside the page",
       [&](Platform& p) {
         p.line(kMax, kMin, kMin, kMax);  // x + y = -1: just above the page's top-left corner
         p.box(kMin, kMin, kMax, kMax, false);
         p.circle(kMax, kMax, kMax, 0, 6.3, true);
         p.circle(kMin, 0, kMax, -1.0, -2.0, false);
         p.floodFill(kMax, kMin, 0xFF000000, 0xFFFFFFFF);
         p.pixel(kMin, kMax);
         EXPECT_EQ(p.text(kMax - 5, 0, caption), 0);
         EXPECT_EQ(p.text(kMin, kMin, caption), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MarkedScreen s;
    c.call(s.platform);
    EXPECT_TRUE(pageIs(
        s.work(), [](int, int) { return false; }, 0));
  }
}

TEST(HostileCalls, ALineAcrossTheWholePlaneDrawsThePagesDiagonal) {
  MarkedScreen s;
  s.platform.line(kMin, kMin, kMax, kMax);
  EXPECT_TRUE(pageIs(
      s.work(), [](int x, int y) { return x == y; }, kYellow));
}

TEST(HostileCalls, TextOfEveryByteFromLeftOfThePage) {
  // 256 cells from x = -100: the visible ones fill rows 10..25 to the right edge.
  MarkedScreen s;
  const std::string text = everyByte();
  EXPECT_EQ(s.platform.text(-100, 10, text), 0);
  EXPECT_TRUE(textShownAt(s.work(), -100, 10, text, kYellow));
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (y >= 10 && y <= 25) {
        ASSERT_TRUE(s.at(x, y) == kMarker || s.at(x, y) == kYellow) << x << "," << y;
      } else {
        ASSERT_EQ(s.at(x, y), kMarker) << x << "," << y;
      }
    }
  }
}

TEST(HostileCalls, APieOfAnyRadius) {
  // The rim and the body are discs of radius r + 6 and r + 3, where the page has room for
  // them; the six empty wedges, within 46 pixels of the centre, are drawn whatever the radius.
  const struct {
    int r;
    Colour beyondTheWedges, centre;
  } cases[] = {
      {kMin, kMarker, kMarker}, {-7, kMarker, kMarker},   {0, kMarker, kBody},
      {1000, kBody, kBody},     {kMax - 3, kBody, kBody}, {kMax, kBody, kBody},
  };
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << "radius " << c.r);
    MarkedScreen s;
    CIRC(s.platform, 320, 240, c.r);
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const int dx = x - 320;
        const int dy = y - 240;
        if (dx * dx + dy * dy <= 46 * 46) continue;
        ASSERT_EQ(s.at(x, y), c.beyondTheWedges) << x << "," << y;
      }
    }
    EXPECT_EQ(s.at(320, 240), c.centre);
    EXPECT_EQ(s.at(320, 215), kEmptyFill);  // slot 1's seed
    EXPECT_EQ(s.at(320, 265), kEmptyFill);  // slot 4's seed
  }
}

TEST(HostileCalls, AButtonWithAnyCaptionStaysInItsRows) {
  // The Clear button's place, (270, 50) to (370, 70), under the pressed pointer. The caption
  // of 512 bytes is centred far wider than the page and fills rows 53..68 from edge to edge;
  // a running power's seconds take rows 65..80.
  const std::string caption = everyByte() + everyByte();
  const struct {
    int frames;
    const char* seconds;  // the running power's line: whole seconds, rounded down
  } counts[] = {{kMin, "Active! -71582789"},
                {-31, "Active! -2"},
                {0, "Active! 0"},
                {750, "Active! 25"},
                {kMax, "Active! 71582788"}};
  for (int state : {kMin, -1, 0, 1, 2, 3, kMax}) {
    for (auto [frames, seconds] : counts) {
      SCOPED_TRACE(testing::Message() << "state " << state << ", frames " << frames);
      MarkedScreen s;
      EXPECT_EQ(BOX(s.platform, 320, 50, 100, 20, caption, state, frames), state == 1 ? 1 : 0);
      // Both texts centred on column 320; the seconds overlap the caption's last four rows.
      EXPECT_TRUE(textShownAt(s.work(), 320 - 4 * 512, 53, caption, kWhite, 0, 11));
      if (state == 2) {
        const std::string line = seconds;
        EXPECT_TRUE(textShownAt(s.work(), 320 - 4 * int(line.size()), 65, line, kWhite, 4, 15));
      }
      const Colour rim = state == 1 ? kYellow : kBlue;
      const int lastRow = state == 2 ? 80 : 70;
      for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
          const Colour at = s.at(x, y);
          if (y < 50 || y > lastRow) {
            ASSERT_EQ(at, kMarker) << x << "," << y;
          } else if (y <= 52) {  // the rim's top, above the caption
            ASSERT_EQ(at, x >= 270 && x <= 370 ? rim : kMarker) << x << "," << y;
          } else if (y > 70) {  // the seconds below the button
            ASSERT_TRUE(at == kMarker || at == kWhite) << x << "," << y;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace wedgora
