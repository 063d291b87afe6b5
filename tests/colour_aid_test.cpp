// The colour-vision aid: while off, the presented picture is exactly the game's page; while on,
// every wedge of each of the four colours carries that colour's mark, at 1x and 2x and on the
// dimmed game-over page; on or off, the game runs the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "draw/board.h"
#include "draw/looks.h"
#include "game/rules.h"
#include "game/screens.h"
#include "game/state.h"
#include "game/wedgora.h"
#include "platform/viewport.h"
#include "support/colours.h"
#include "support/game_run.h"
#include "support/headless_fixture.h"
#include "ui/box.h"

namespace wedgora {
namespace {

using test::DrivenPlatform;
using test::HeadlessScreen;

// What one scripted run showed: per page copy, the hashes of the game's visible page and of
// the presented picture, and the game state after every frame.
struct Shown {
  std::vector<std::uint64_t> visible;
  std::vector<std::uint64_t> presented;
  std::vector<GameState> frames;
  int reshows = 0;
};

// A scripted game: every board pie holds the four colours and the empty look, the cursor rests
// on the top pie, a click on it places the next segment, and "q" ends the game, so the run
// shows play after the placement (copy 6) and the dimmed game-over page (copy 7). `aidPresses` taps
// F2 after these copies.
Shown runScripted(const std::vector<int>& aidPresses) {
  Script script = test::startedGame();
  script.afterCopy(2).move(320, 130);
  for (int copy : aidPresses) script.afterCopy(copy).tap(Key::extended(scan::kF2));
  script.afterCopy(3).click(320, 130);
  script.afterCopy(5).tap(Key::of('q'));
  std::sort(script.events.begin(), script.events.end(),
            [](const ScriptEvent& a, const ScriptEvent& b) { return a.afterCopy < b.afterCopy; });

  DrivenPlatform platform(std::move(script));
  Shown shown;
  platform.onCopy = [&](const Page&, int) {
    shown.visible.push_back(platform.visibleHash());
    shown.presented.push_back(platform.presentedHash());
  };
  int sleeps = 0;
  int copiesSeen = 0;
  platform.onSleep = [&](int) {
    // A screen that waits (game over, then the title box) is left with Esc.
    sleeps = platform.copies() == copiesSeen ? sleeps + 1 : 0;
    copiesSeen = platform.copies();
    if (sleeps > 0 && sleeps % 100 == 0) platform.tap(Key::esc());
  };
  GameHooks hooks;
  hooks.onNewGame = [](GameState& s) {
    for (int p = 1; p <= 6; ++p) {
      for (int slot = 1; slot <= 5; ++slot) s.pies[p].segments[slot] = (p + slot) % 5 + 1;
      s.pies[p].segments[6] = 0;
    }
    s.nextColour = 4;
    s.nextSlot = 6;
  };
  hooks.onFrame = [&](const GameState& state) { shown.frames.push_back(state); };
  EXPECT_EQ(runWedgora(platform, hooks), 0);
  shown.reshows = platform.reshows();
  return shown;
}

// The presented pictures of this script before the aid was built (the game at commit f761e3c,
// whose pages this script hashed): a frame of play after the placement with the cursor over
// the top pie, and the dimmed game-over page.
constexpr std::uint64_t kPlayFrameHash = 0x655c92e9b6b5ff18ull;
constexpr std::uint64_t kGameOverHash = 0x5116013577100a8dull;

TEST(ColourAid, OffThePresentedPictureIsTheGamesPageAsBefore) {
  const Shown shown = runScripted({});
  ASSERT_GE(shown.presented.size(), 7u);
  EXPECT_EQ(shown.presented[5], kPlayFrameHash);
  EXPECT_EQ(shown.presented[6], kGameOverHash);
  EXPECT_EQ(shown.presented, shown.visible);
}

TEST(ColourAid, F2SwitchesThePictureOnlyAndTheGameRunsTheSame) {
  const Shown plain = runScripted({});
  // On after copy 2 and for the rest of the game; off again once the title box is back.
  const Shown aided = runScripted({2, 7});
  EXPECT_EQ(aided.visible, plain.visible);  // the game's own pages, pixel for pixel
  ASSERT_EQ(aided.frames.size(), plain.frames.size());
  for (std::size_t f = 0; f < plain.frames.size(); ++f) {
    // Hover, the click and the placement: the same state after every frame.
    EXPECT_EQ(aided.frames[f].score, plain.frames[f].score) << "frame " << f + 1;
    EXPECT_EQ(aided.frames[f].nextColour, plain.frames[f].nextColour) << "frame " << f + 1;
    for (int p = 1; p <= 6; ++p) {
      for (int slot = 1; slot <= 6; ++slot) {
        EXPECT_EQ(aided.frames[f].pies[p].segments[slot], plain.frames[f].pies[p].segments[slot]);
      }
    }
  }
  ASSERT_GE(aided.presented.size(), 8u);
  EXPECT_EQ(aided.presented[1], aided.visible[1]);  // before F2
  for (std::size_t c = 2; c < 7; ++c) EXPECT_NE(aided.presented[c], aided.visible[c]) << c;
  EXPECT_EQ(aided.presented[7], aided.visible[7]);  // the title box has no pies, after F2 again
  // Each switch showed the picture again at once, without a page copy.
  EXPECT_EQ(aided.reshows, 2);
}

TEST(ColourAid, ItRecognisesEveryPixelOfTheSegmentsAndNothingElse) {
  // A pie on the backdrop, full of one colour, plain and dimmed: with the aid on, every pixel
  // the segments drew is presented otherwise, and every other pixel as the page has it.
  for (const bool dim : {false, true}) {
    for (int code = 1; code <= 4; ++code) {
      SCOPED_TRACE(::testing::Message() << "code " << code << (dim ? ", dimmed" : ""));
      HeadlessScreen screen;
      Platform& platform = screen.platform;
      platform.setColourAidLooks(colourAidLooks());
      CLR(platform, 640, 480);
      CIRC(platform, 320, 250, kPieRadius);
      const std::vector<Colour> emptyPie = screen.work().pixels;
      for (int slot = 1; slot <= 6; ++slot) SHOWSEG(platform, 320, 250, slot, code);
      const std::vector<Colour> fullPie = screen.work().pixels;
      if (dim) SCREENDIM(platform, 640, 480, 4);
      platform.copyPage();
      platform.setColourAidOn(true);
      const Page& page = platform.page(platform.visiblePageIndex());
      const Page& picture = platform.presentedPicture();
      int segmentPixels = 0;
      int kept = 0;
      int changed = 0;
      for (std::size_t i = 0; i < page.pixels.size(); ++i) {
        const bool segment = fullPie[i] != emptyPie[i];
        segmentPixels += segment;
        if (segment && picture.pixels[i] == page.pixels[i]) ++kept;
        if (!segment && picture.pixels[i] != page.pixels[i]) ++changed;
      }
      EXPECT_GT(segmentPixels, 6 * 700);
      EXPECT_EQ(kept, 0);
      EXPECT_EQ(changed, 0);
    }
  }
}

// WCAG 2's contrast ratio of two colours, from their relative luminance.
double contrast(Colour a, Colour b) {
  const auto luminance = [](Colour c) {
    const auto linear = [](unsigned byte) {
      const double v = byte / 255.0;
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear((c >> 16) & 0xFF) + 0.7152 * linear((c >> 8) & 0xFF) +
           0.0722 * linear(c & 0xFF);
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ColourAid, TheScoreLabelsReachFourAndAHalfToOneAgainstTheirBand) {
  HeadlessScreen screen;
  Platform& platform = screen.platform;
  platform.setColourAidLooks(colourAidLooks());
  GameState state;
  state.score = 1234;
  state.hiScore = 98765;
  state.lives = 10;
  CLR(platform, 640, 480);
  drawScoreLine(platform, state, ShowLives::kYes);
  platform.copyPage();
  platform.setColourAidOn(true);
  const Page& page = platform.page(platform.visiblePageIndex());
  const Page& picture = platform.presentedPicture();
  double lowestOff = 21;
  double lowestOn = 21;
  int labelPixels = 0;
  for (int y = 0; y < 16; ++y) {
    const Colour band = page.at(150, y);  // no text stands in this column
    for (int x = 0; x < 640; ++x) {
      if (page.at(x, y) != test::kRed) continue;
      ++labelPixels;
      lowestOff = std::min(lowestOff, contrast(page.at(x, y), band));
      lowestOn = std::min(lowestOn, contrast(picture.at(x, y), band));
    }
  }
  EXPECT_GT(labelPixels, 100);
  EXPECT_NEAR(lowestOff, 4.13, 0.005);  // the game's own red, on the blue of row 12
  EXPECT_GE(lowestOn, 4.5);
  EXPECT_TRUE(std::all_of(picture.pixels.begin(), picture.pixels.end(),
                          [](Colour c) { return c != test::kRed; }));
  // Nothing but the labels changes: the values, the bands and the backdrop stay.
  for (std::size_t i = 0; i < page.pixels.size(); ++i) {
    if (page.pixels[i] == test::kRed) continue;
    ASSERT_EQ(picture.pixels[i], page.pixels[i]) << i;
  }
}

TEST(ColourAid, AnAvailablePowersButtonCarriesStripesOnItsRim) {
  // The Clear button in each state, with the pointer away or on it, over the backdrop and
  // beside a gauge in the same green as an available rim.
  const struct {
    const char* name;
    std::int32_t state;
    bool hovered;
    bool striped;
  } cases[] = {
      {"available", kPowerAvailable, false, true},
      {"available, under the pointer", kPowerAvailable, true, false},
      {"none", kPowerNone, false, false},
      {"running", kPowerRunning, false, false},
  };
  for (const auto& c : cases) {
    for (const bool dim : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.name << (dim ? ", dimmed" : ""));
      HeadlessScreen screen(Script().move(c.hovered ? 300 : 10, c.hovered ? 60 : 300));
      Platform& platform = screen.platform;
      platform.setColourAidLooks(colourAidLooks());
      CLR(platform, 640, 480);
      BOX(platform, 320, 50, 100, 20, "Clear [C]", c.state, 600);
      GAUGE(platform, 320, 250, 90, 90);
      if (dim) SCREENDIM(platform, 640, 480, 4);
      platform.copyPage();
      platform.setColourAidOn(true);
      const Page& page = platform.page(platform.visiblePageIndex());
      const Page& picture = platform.presentedPicture();
      const Colour green = dim ? 0x7F007F00 : test::kGreen;
      const Colour black = dim ? 0x7F000000 : test::kBlack;
      int rim = 0;
      int striped = 0;
      for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
          const bool onRim = page.at(x, y) == green && y >= 50 && y <= 70;
          rim += onRim;
          if (onRim && picture.at(x, y) == black) {
            ++striped;
            EXPECT_TRUE(stripeCovers(x, y)) << x << ", " << y;
          } else if (onRim) {
            EXPECT_EQ(picture.at(x, y), green) << x << ", " << y;
          } else if (page.at(x, y) == green) {
            EXPECT_EQ(picture.at(x, y), green) << "the gauge at " << x << ", " << y;
          }
        }
      }
      if (c.striped) {
        EXPECT_GT(rim, 600);
        EXPECT_GT(striped, rim / 3);
        EXPECT_LT(striped, rim * 2 / 3);
      } else {
        EXPECT_EQ(striped, 0);
      }
    }
  }
}

// A picture with its alpha forced opaque, as a window shows it, at a whole scale factor.
Page scaled(const Page& picture, int factor) {
  const int w = picture.width * factor;
  const int h = picture.height * factor;
  const Viewport view = fitPage(picture.width, picture.height, w, h, w, h);
  Page out(w, h);
  drawScaled(picture, view, Rect{0, 0, picture.width, picture.height}, out.pixels.data(),
             w * int(sizeof(Colour)));
  return out;
}

// The mark in one wedge: the pixels of the mark colour among those reachable from the fill
// seed through the aid's fill and mark colours, as offsets from the mark's top-left corner.
struct WedgeMark {
  std::vector<std::pair<int, int>> shape;
  bool surrounded = true;  // every mark pixel's four neighbours are in the wedge
  int fillPixels = 0;
};

WedgeMark markIn(const Page& picture, int seedX, int seedY, Colour fill, Colour mark) {
  WedgeMark result;
  std::vector<char> seen(picture.pixels.size(), 0);
  std::vector<std::pair<int, int>> todo{{seedX, seedY}};
  std::vector<std::pair<int, int>> marks;
  auto inWedge = [&](int x, int y) {
    if (!picture.contains(x, y)) return false;
    const Colour c = picture.at(x, y);
    return c == fill || c == mark;
  };
  if (!inWedge(seedX, seedY)) return result;
  seen[std::size_t(seedY) * picture.width + seedX] = 1;
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    if (picture.at(x, y) == mark) {
      marks.push_back({x, y});
      for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
        if (!inWedge(nx, ny)) result.surrounded = false;
      }
    } else {
      ++result.fillPixels;
    }
    for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
      if (!inWedge(nx, ny) || seen[std::size_t(ny) * picture.width + nx]) continue;
      seen[std::size_t(ny) * picture.width + nx] = 1;
      todo.push_back({nx, ny});
    }
  }
  if (marks.empty()) return result;
  int left = marks[0].first;
  int top = marks[0].second;
  for (const auto& [x, y] : marks) left = std::min(left, x), top = std::min(top, y);
  for (const auto& [x, y] : marks) result.shape.push_back({x - left, y - top});
  std::sort(result.shape.begin(), result.shape.end());
  return result;
}

// The fill seeds of the six slots, from the pie's centre.
constexpr int kSeeds[7][2] = {{0, 0},  {0, -25}, {-21, -13}, {-21, 13},
                              {0, 25}, {21, 13}, {21, -12}};

TEST(ColourAid, EveryWedgeOfEachColourCarriesItsMark) {
  GameState layout;
  layOutBoard(layout);
  for (const bool dim : {false, true}) {
    // The centre pie and four board pies, each full of one colour; the fifth board pie empty.
    HeadlessScreen screen;
    Platform& platform = screen.platform;
    platform.setColourAidLooks(colourAidLooks());
    CLR(platform, 640, 480);
    std::vector<std::pair<int, int>> centres = {{320, kCentreY}};
    for (int p = 1; p <= 5; ++p) centres.push_back({layout.pies[p].x, layout.pies[p].y});
    for (std::size_t i = 0; i < centres.size(); ++i) {
      CIRC(platform, centres[i].first, centres[i].second, kPieRadius);
      const int code = i == 0 ? 2 : int(i);
      if (i == 5) continue;  // the empty pie
      for (int slot = 1; slot <= 6; ++slot) {
        SHOWSEG(platform, centres[i].first, centres[i].second, slot, code);
      }
    }
    if (dim) SCREENDIM(platform, 640, 480, 4);
    platform.copyPage();
    const Page page = platform.page(platform.visiblePageIndex());
    platform.setColourAidOn(true);
    const Page picture = platform.presentedPicture();
    EXPECT_EQ(platform.page(platform.visiblePageIndex()).pixels, page.pixels);

    for (const int factor : {1, 2}) {
      const Page shown = scaled(picture, factor);
      std::vector<std::vector<std::pair<int, int>>> shapes(5);
      for (std::size_t i = 0; i < centres.size(); ++i) {
        const int code = i == 0 ? 2 : int(i);
        for (int slot = 1; slot <= 6; ++slot) {
          const int x = (centres[i].first + kSeeds[slot][0]) * factor;
          const int y = (centres[i].second + kSeeds[slot][1]) * factor;
          SCOPED_TRACE(::testing::Message() << "pie " << i << " slot " << slot << " at " << factor
                                            << "x" << (dim ? ", dimmed" : ""));
          if (i == 5) {
            // The empty look stays plain.
            const Colour emptyFill = segmentLook(kEmptyLookCode).fill;
            const Colour empty = dim ? dimmed(emptyFill) : emptyFill;
            EXPECT_EQ(shown.at(x, y), empty | 0xFF000000u);
            continue;
          }
          const SegmentAidLook& look = segmentAidLooks()[std::size_t(code - 1)];
          const Colour fill = (dim ? dimmed(look.aidFill) : look.aidFill) | 0xFF000000u;
          const Colour mark = (dim ? dimmed(look.markColour) : look.markColour) | 0xFF000000u;
          const WedgeMark found = markIn(shown, x, y, fill, mark);
          EXPECT_GE(found.shape.size(), std::size_t(20 * factor * factor));
          EXPECT_TRUE(found.surrounded);
          EXPECT_GT(found.fillPixels, 500 * factor * factor);
          // The same mark in every slot of every pie of this colour.
          auto& shape = shapes[std::size_t(code)];
          if (shape.empty()) shape = found.shape;
          EXPECT_EQ(found.shape, shape);
        }
      }
      // Four different marks.
      for (int a = 1; a <= 4; ++a) {
        for (int b = a + 1; b <= 4; ++b) EXPECT_NE(shapes[a], shapes[b]) << a << " " << b;
      }
    }
  }
}

}  // namespace
}  // namespace wedgora
