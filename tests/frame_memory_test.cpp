// The frame memory changes nothing anyone can see: the same calls with the memory on and off give
// the same pages wherever they are read, and the same pictures in whole games.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "soak.h"

namespace wedgora {
namespace {

constexpr double kPi = 3.141592653589793;

// One step of a random program: a call of the layer's, or a read of what it drew.
struct Step {
  enum Kind {
    kClear,
    kColour,
    kPixel,
    kLine,
    kBox,
    kDisc,
    kArc,
    kFill,
    kText,
    kWorkPage,
    kVisiblePage,
    kCopy,   // a page copy: the window's picture is read
    kBytes,  // the work page's bytes handed out, and one of them changed
    kRead,   // every page read
  };
  Kind kind = kClear;
  int a = 0, b = 0, c = 0, d = 0;
  double start = 0, end = 0;
  Colour first = 0, second = 0;
  bool filled = false;
  std::string text;

  bool reads() const { return kind == kCopy || kind == kBytes || kind == kRead; }
};

// Few colours, so that fills run into the outlines drawn before them; shapes gather around a
// few places, so that they overlap, and now and then lie far off the page.
class Programs {
 public:
  // A hostile program also switches pages and writes the page's bytes; the others draw as the
  // game does, on one page.
  Programs(std::uint64_t seed, bool hostile) : rng_(seed), hostile_(hostile) {}

  Step step() {
    Step s;
    const int k = pick(100);
    s.kind = k < 1    ? Step::kClear
             : k < 16 ? Step::kColour
             : k < 30 ? Step::kPixel
             : k < 42 ? Step::kLine
             : k < 52 ? Step::kBox
             : k < 60 ? Step::kDisc
             : k < 72 ? Step::kArc
             : k < 82 ? Step::kFill
             : k < 89 ? Step::kText
             : k < 91 ? Step::kWorkPage
             : k < 92 ? Step::kVisiblePage
             : k < 96 ? Step::kCopy
             : k < 97 ? Step::kBytes
                      : Step::kRead;
    if (!hostile_ &&
        (s.kind == Step::kWorkPage || s.kind == Step::kVisiblePage || s.kind == Step::kBytes)) {
      s.kind = Step::kPixel;
    }
    s.a = x();
    s.b = y();
    s.c = x();
    s.d = y();
    s.first = colour();
    s.second = colour();
    s.filled = pick(2) == 0;
    if (s.kind == Step::kDisc || s.kind == Step::kArc) s.c = radius();
    if (s.kind == Step::kArc) {
      s.start = angle();
      s.end = angle();
    }
    if (s.kind == Step::kText) {
      const char* texts[] = {"Score", "12345", "", "Wedgora is Paused", "x2 [X]"};
      s.text = texts[pick(5)];
    }
    if (s.kind == Step::kWorkPage || s.kind == Step::kVisiblePage) s.a = pick(3);
    if (s.kind == Step::kBytes) s.a = pick(640 * 480 * 4);
    return s;
  }

  // A frame as the game draws one: a clear, then drawing.
  std::vector<Step> frame() {
    std::vector<Step> steps{clear()};
    const int n = 10 + pick(40);
    for (int i = 0; i < n; ++i) steps.push_back(step());
    return steps;
  }

  // The next frame: mostly the last one again, or with a call changed, added or taken away.
  void change(std::vector<Step>& frame) {
    const int k = pick(100);
    if (k < 40) return;
    const std::size_t at = std::size_t(pick(int(frame.size())));
    if (k < 70) {
      frame[at] = step();
    } else if (k < 80) {
      frame.insert(frame.begin() + std::ptrdiff_t(at), step());
    } else if (k < 88 && frame.size() > 2) {
      frame.erase(frame.begin() + std::ptrdiff_t(at));
    } else if (k < 94) {
      frame.resize(at + 1);
    } else if (frame[at].kind != Step::kBytes && frame[at].a > -1000 && frame[at].a < 1000) {
      frame[at].a += pick(3) - 1;  // a call that differs by a pixel, or not at all
    }
  }

  Step clear() {
    Step s;
    s.kind = Step::kClear;
    s.first = colour();
    return s;
  }

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

 private:
  int x() { return far() ? extreme() : 300 + pick(5) * 40 - 80 + pick(60) - 30; }
  int y() { return far() ? extreme() : 240 + pick(5) * 40 - 80 + pick(60) - 30; }
  int radius() { return far() ? extreme() : pick(70) - 2; }
  bool far() { return pick(40) == 0; }
  int extreme() {
    const int values[] = {INT_MIN, INT_MAX, -100000, 700, 481, -1};
    return values[pick(6)];
  }
  double angle() {
    const double values[] = {0.0, -0.0, kPi / 2, kPi, 2 * kPi, -1.0, double(3.14159265f), 7.5};
    return pick(3) == 0 ? std::uniform_real_distribution<double>(-7, 7)(rng_) : values[pick(8)];
  }
  Colour colour() {
    const Colour values[] = {0xFF000000, 0xFF1E1E1E, 0xFFFFFF00, 0xFF0000FF};
    return values[pick(4)];
  }

  std::mt19937_64 rng_;
  bool hostile_ = false;
};

void perform(Platform& p, const Step& s) {
  switch (s.kind) {
    case Step::kClear:
      p.setColour(0, s.first, kBackgroundOnly);
      p.clear();
      break;
    case Step::kColour:
      p.setColour(s.first, s.second, kBothColours);
      break;
    case Step::kPixel:
      p.pixel(s.a, s.b);
      break;
    case Step::kLine:
      p.line(s.a, s.b, s.c, s.d);
      break;
    case Step::kBox:
      p.box(s.a, s.b, s.c, s.d, s.filled);
      break;
    case Step::kDisc:
      p.circle(s.a, s.b, s.c, 0, 2 * kPi, true, s.filled ? std::optional(s.first) : std::nullopt);
      break;
    case Step::kArc:
      p.circle(s.a, s.b, s.c, s.start, s.end, false);
      break;
    case Step::kFill:
      p.floodFill(s.a, s.b, s.first, s.second);
      break;
    case Step::kText:
      p.text(s.a, s.b, s.text);
      break;
    case Step::kWorkPage:
      p.setWorkPage(s.a);
      break;
    case Step::kVisiblePage:
      p.setVisiblePage(s.a);
      break;
    case Step::kCopy:
      p.copyPage();
      break;
    case Step::kBytes:
      p.pageAddress()[s.a] ^= 0x5A;
      break;
    case Step::kRead:
      break;
  }
}

// Every page and the window's picture, the same on both.
::testing::AssertionResult sameView(const Platform& on, const Platform& off) {
  for (int i = 0; i < on.pageCount(); ++i) {
    if (on.page(i).pixels != off.page(i).pixels) {
      return ::testing::AssertionFailure() << "page " << i << " differs";
    }
  }
  if (on.presentedPicture().pixels != off.presentedPicture().pixels) {
    return ::testing::AssertionFailure() << "the presented picture differs";
  }
  return ::testing::AssertionSuccess();
}

TEST(FrameMemory, RandomProgramsReadTheSameWithTheMemoryOnAndOff) {
  std::uint64_t leftOut = 0;
  std::uint64_t snapshots = 0;
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    Programs programs(seed, seed % 2 == 0);
    HeadlessPlatform on, off;
    on.setFrameMemoryOn(true);
    off.setFrameMemoryOn(false);
    for (Platform* p : {static_cast<Platform*>(&on), static_cast<Platform*>(&off)}) {
      p->openScreen(18, 24, 3, 0, 0);
      p->setWorkPage(1);
    }
    std::vector<Step> frame = programs.frame();
    for (int f = 0; f < 30; ++f) {
      programs.change(frame);
      // Now and then a frame that does not begin with a clear.
      if (frame.front().kind != Step::kClear && programs.pick(2) == 0) {
        frame.insert(frame.begin(), programs.clear());
      }
      for (std::size_t i = 0; i < frame.size(); ++i) {
        perform(on, frame[i]);
        perform(off, frame[i]);
        if (frame[i].reads()) {
          ASSERT_TRUE(sameView(on, off)) << "seed " << seed << ", frame " << f << ", step " << i;
        }
      }
      if (programs.pick(5) > 0) {
        on.copyPage();
        off.copyPage();
        ASSERT_TRUE(sameView(on, off)) << "seed " << seed << ", end of frame " << f;
      }
    }
    for (int i = 0; i < on.pageCount(); ++i) {
      leftOut += on.frameMemory(i).callsLeftOut();
      snapshots += on.frameMemory(i).snapshotsTaken();
    }
  }
  // The memory was at work: it left calls out and drew again from snapshots.
  EXPECT_GT(leftOut, 3000u);
  EXPECT_GT(snapshots, 100u);
}

TEST(FrameMemory, WholeGamesShowTheSamePicturesWithTheMemoryOnAndOff) {
  for (std::uint64_t seed : {11, 12}) {
    const std::vector<std::uint64_t> on = soak::pictures(seed, 2000, true);
    const std::vector<std::uint64_t> off = soak::pictures(seed, 2000, false);
    ASSERT_EQ(on.size(), 2000u);
    ASSERT_EQ(on.size(), off.size());
    for (std::size_t i = 0; i < on.size(); ++i) {
      ASSERT_EQ(on[i], off[i]) << "seed " << seed << ", page copy " << i + 1;
    }
  }
}

// A frame that repeats the last one draws nothing, and one that differs only in its gauge-like
// last call draws from the snapshot onwards: the page is right either way.
TEST(FrameMemory, RepeatedCallsAreLeftOutAndTheChangeIsDrawn) {
  HeadlessPlatform p;
  p.openGameScreen();
  p.setWorkPage(1);
  auto frame = [&](int arcEnd) {
    p.setColour(0xFFFFFF00, 0xFF1E1E1E, kBothColours);
    p.clear();
    p.circle(320, 250, 60, 0, 2 * kPi, true);
    p.setColour(0xFF000000, 0, kForegroundOnly);
    p.circle(320, 250, 55, 0, arcEnd, false);
    p.copyPage();
  };
  frame(1);
  const FrameMemory& memory = p.frameMemory(1);
  frame(1);
  EXPECT_EQ(memory.callsLeftOut(), 3u);
  frame(2);
  EXPECT_EQ(memory.callsLeftOut(), 5u);
  EXPECT_EQ(memory.snapshotsTaken(), 1u);

  HeadlessPlatform plain;
  plain.setFrameMemoryOn(false);
  plain.openGameScreen();
  plain.setWorkPage(1);
  plain.setColour(0xFFFFFF00, 0xFF1E1E1E, kBothColours);
  plain.clear();
  plain.circle(320, 250, 60, 0, 2 * kPi, true);
  plain.setColour(0xFF000000, 0, kForegroundOnly);
  plain.circle(320, 250, 55, 0, 2, false);
  plain.copyPage();
  EXPECT_TRUE(p.page(0).pixels == plain.page(0).pixels);
  EXPECT_TRUE(p.page(1).pixels == plain.page(1).pixels);
  // One page copy beside the two snapshots at most.
  EXPECT_LE(memory.bytesHeld(), 2 * 640 * 480 * sizeof(Colour) + 64 * 1024);
}

// A program that draws on and on without clearing is drawn as it goes: the memory stops
// remembering at its limit, and the page is still right.
TEST(FrameMemory, DrawingWithoutClearingStaysRightPastTheLimit) {
  HeadlessPlatform p;
  p.openGameScreen();
  p.setColour(0xFFFFFFFF, 0xFF000000, kBothColours);
  p.clear();
  const int calls = int(FrameMemory::kMostCalls) + 100;
  for (int i = 0; i < calls; ++i) p.pixel(i % 640, (i / 640) % 480);
  const Page& page = p.page(0);
  for (int i : {0, calls - 1}) EXPECT_EQ(page.at(i % 640, (i / 640) % 480), 0xFFFFFFFFu) << i;
  EXPECT_EQ(page.at(639, 479), 0xFF000000u);
  EXPECT_LE(p.frameMemory(0).bytesHeld(), FrameMemory::kMostCalls * 64);
}

}  // namespace
}  // namespace wedgora
