// How long the primitives, the drawing procedures and a worst-case frame take on the headless page.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "draw/board.h"
#include "draw/looks.h"
#include "game/state.h"
#include "platform/headless.h"
#include "ui/box.h"
#include "ui/messbox.h"

namespace wedgora {
namespace {

constexpr double kPi = 3.141592653589793;

// A headless screen with work page 1 and visible page 0, as the game sets it up; the pointer
// rests over the board pie at (220, 190) unless a benchmark says otherwise.
struct Screen {
  HeadlessPlatform platform;
  explicit Screen(Script script = Script().move(220, 190)) : platform(std::move(script)) {
    platform.openGameScreen();
    platform.setWorkPage(1);
    platform.setVisiblePage(0);
    platform.setColour(0xFFFFFFFF, 0xFF1E1E1E, kBothColours);
    platform.clear();
  }
};

// The floor: the page cleared and copied whole, without the frame memory (which would leave
// the repeated clear out).
void BM_Floor_ClearAndCopy(benchmark::State& state) {
  Screen s;
  s.platform.setFrameMemoryOn(false);
  for (auto _ : state) {
    s.platform.clear();
    s.platform.copyPage();
  }
}
BENCHMARK(BM_Floor_ClearAndCopy);

// A page copy when nothing changed: the row by row compare alone, beside the C library's
// memcmp over the same rows (what the compare used before; the web build's C library compares
// byte by byte).
void BM_CopyUnchangedPage(benchmark::State& state) {
  Screen s;
  s.platform.setFrameMemoryOn(false);  // which would know that no row changed
  s.platform.copyPage();
  for (auto _ : state) s.platform.copyPage();
}
BENCHMARK(BM_CopyUnchangedPage);

void BM_Baseline_CompareUnchangedPageWithMemcmp(benchmark::State& state) {
  const Page a(Platform::kScreenWidth, Platform::kScreenHeight);
  const Page b = a;
  const std::size_t rowBytes = std::size_t(a.width) * sizeof(Colour);
  for (auto _ : state) {
    int equal = 0;
    for (int y = 0; y < a.height; ++y) {
      const std::size_t at = std::size_t(y) * std::size_t(a.width);
      equal += std::memcmp(a.pixels.data() + at, b.pixels.data() + at, rowBytes) == 0;
    }
    benchmark::DoNotOptimize(equal);
  }
}
BENCHMARK(BM_Baseline_CompareUnchangedPageWithMemcmp);

// Clearing the page beside the plain way of doing it, storing the colour pixel by pixel. In
// the game the page is cold when the frame clears it (a frame's sleep lets other programs run),
// so each clear comes after other work has pushed the page out of the caches.
template <typename Clear>
void clearColdPage(benchmark::State& state, Clear clear) {
  Page page(Platform::kScreenWidth, Platform::kScreenHeight);
  std::vector<std::uint64_t> elsewhere(std::size_t(16) << 20 >> 3);
  Colour colour = 0xFF1E1E1E;
  for (auto _ : state) {
    state.PauseTiming();
    for (std::uint64_t& word : elsewhere) ++word;
    state.ResumeTiming();
    clear(page, colour ^= 1);
    benchmark::ClobberMemory();
  }
}

void BM_ClearColdPage(benchmark::State& state) {
  clearColdPage(state, clearPage);
}
BENCHMARK(BM_ClearColdPage);

void BM_Baseline_ClearColdPagePixelByPixel(benchmark::State& state) {
  clearColdPage(state, [](Page& page, Colour colour) {
    std::fill(page.pixels.begin(), page.pixels.end(), colour);
  });
}
BENCHMARK(BM_Baseline_ClearColdPagePixelByPixel);

void BM_Line(benchmark::State& state) {
  Screen s;
  for (auto _ : state) s.platform.line(0, 17, 639, 463);
}
BENCHMARK(BM_Line);

void BM_LineFarOffPage(benchmark::State& state) {
  Screen s;
  for (auto _ : state) s.platform.line(-2000000000, -1999999000, 2000000000, 1999999000);
}
BENCHMARK(BM_LineFarOffPage);

void BM_FilledBox(benchmark::State& state) {
  Screen s;
  for (auto _ : state) s.platform.box(0, 30, 640, 450, true);
}
BENCHMARK(BM_FilledBox);

void BM_Disc(benchmark::State& state) {
  Screen s;
  for (auto _ : state) s.platform.circle(320, 250, 120, 0, 2 * kPi, true, 0xFF000064);
}
BENCHMARK(BM_Disc);

void BM_Arc(benchmark::State& state) {
  Screen s;
  for (auto _ : state) s.platform.circle(320, 250, 55, 0, double(3.14159265f), false);
}
BENCHMARK(BM_Arc);

void BM_FloodFillWedge(benchmark::State& state) {
  Screen s;
  SHOWSEG(s.platform, 320, 250, 1, 1);
  for (auto _ : state) s.platform.floodFill(320, 225, 0xFFC80000, 0xFF640000);
}
BENCHMARK(BM_FloodFillWedge);

void BM_TextLine(benchmark::State& state) {
  Screen s;
  const std::string line = "* Freeze - Stops the timer for 25 seconds [Z]";
  for (auto _ : state) benchmark::DoNotOptimize(s.platform.text(130, 300, line));
}
BENCHMARK(BM_TextLine);

void BM_CLR(benchmark::State& state) {
  Screen s;
  for (auto _ : state) CLR(s.platform, 640, 480);
}
BENCHMARK(BM_CLR);

void BM_CIRC(benchmark::State& state) {
  Screen s;
  for (auto _ : state) CIRC(s.platform, 320, 250, 45);
}
BENCHMARK(BM_CIRC);

void BM_SHOWSEG(benchmark::State& state) {
  Screen s;
  CIRC(s.platform, 320, 250, 45);
  for (auto _ : state) SHOWSEG(s.platform, 320, 250, 3, 2);
}
BENCHMARK(BM_SHOWSEG);

void BM_CHKZONE_HoveredWithFiveSegments(benchmark::State& state) {
  Screen s;
  Pie pie;
  pie.x = 220;
  pie.y = 190;
  pie.radius = 45;
  for (int slot = 1; slot <= 5; ++slot) pie.segments[slot] = slot % 4 + 1;
  for (auto _ : state) benchmark::DoNotOptimize(CHKZONE(s.platform, pie, 0));
}
BENCHMARK(BM_CHKZONE_HoveredWithFiveSegments);

void BM_GAUGE(benchmark::State& state) {
  Screen s;
  for (auto _ : state) GAUGE(s.platform, 320, 250, 40, 90);
}
BENCHMARK(BM_GAUGE);

void BM_BOX(benchmark::State& state) {
  Screen s;
  const std::string caption = "Freeze [Z]";
  for (auto _ : state)
    benchmark::DoNotOptimize(BOX(s.platform, 200, 370, 100, 30, caption, 2, 700));
}
BENCHMARK(BM_BOX);

void BM_SCREENDIM(benchmark::State& state) {
  Screen s;
  for (auto _ : state) SCREENDIM(s.platform, 640, 480, 4);
}
BENCHMARK(BM_SCREENDIM);

// The message box's drawing alone: the band, rim, panel and 21 lines, as the title shows them.
void BM_MessageBoxDrawing(benchmark::State& state) {
  Screen s;
  const std::string body = "The aim of this game is to fill the pies with ";
  for (auto _ : state) {
    Platform& p = s.platform;
    p.setColour(0xFF1E1E1E, 0, kForegroundOnly);
    p.box(0, 30, 640, 450, true);
    p.setColour(0xFF0000FF, 0, kForegroundOnly);
    p.box(120, 90, 520, 390, true);
    p.setColour(0xFF000000, 0, kForegroundOnly);
    p.box(123, 93, 517, 387, true);
    p.setColour(0xFFFFFF00, 0, kForegroundOnly);
    for (int i = 2; i <= 16; ++i) benchmark::DoNotOptimize(p.text(130, 96 + 12 * (i + 1), body));
    p.setColour(0xFFFF0000, 0, kForegroundOnly);
    for (int row : {96, 108, 312, 324}) benchmark::DoNotOptimize(p.text(200, row, body));
  }
}
BENCHMARK(BM_MessageBoxDrawing);

// What changes from one play frame to the next in a benchmark of frames.
enum class Change {
  kNothing,   // the same frame again
  kGauge,     // the gauge moves, nothing else: most frames of play
  kFirstPie,  // also a segment of the first pie drawn: the earliest a frame of play differs
};

// A frame of play at its fullest: every board pie holding five segments, one pie hovered, all
// three buttons available, the gauge and the score line, then the page copy. `memory` turns
// the frame memory on or off.
void playFrames(benchmark::State& state, bool colourAid, bool memory, Change change) {
  Screen s;
  Platform& p = s.platform;
  p.setFrameMemoryOn(memory);
  p.setColourAidLooks(colourAidLooks());
  p.setColourAidOn(colourAid);
  GameState g;
  const int pieX[] = {0, 320, 220, 420, 220, 420, 320};
  const int pieY[] = {0, 130, 190, 190, 310, 310, 370};
  for (int i = 1; i <= 6; ++i) {
    g.pies[i].x = pieX[i];
    g.pies[i].y = pieY[i];
    g.pies[i].radius = 45;
    for (int slot = 1; slot <= 5; ++slot) g.pies[i].segments[slot] = (i + slot) % 4 + 1;
  }
  const std::string clear = "Clear [C]", freeze = "Freeze [Z]", twice = "x2 [X]";
  std::int32_t countdown = 40;
  for (auto _ : state) {
    if (change != Change::kNothing) countdown = countdown == 1 ? 89 : countdown - 1;
    if (change == Change::kFirstPie) g.pies[1].segments[1] = g.pies[1].segments[1] % 4 + 1;
    CLR(p, 640, 480);
    CIRC(p, 320, 250, 45);
    SHOWSEG(p, 320, 250, 6, 3);
    benchmark::DoNotOptimize(p.pollMouse());
    for (int i = 1; i <= 6; ++i) benchmark::DoNotOptimize(CHKZONE(p, g.pies[i], 0));
    benchmark::DoNotOptimize(BOX(p, 320, 50, 100, 20, clear, 1, 0));
    benchmark::DoNotOptimize(BOX(p, 200, 370, 100, 30, freeze, 1, 0));
    benchmark::DoNotOptimize(BOX(p, 440, 370, 100, 30, twice, 1, 0));
    GAUGE(p, 320, 250, countdown, 90);
    p.setColour(0xFFFF0000, 0, kForegroundOnly);
    p.text(0, 0, "Score");
    p.text(576, 0, "Hi Score");
    p.text(300, 0, "Lives");
    p.setColour(0xFFFFFF00, 0, kForegroundOnly);
    p.text(0, 12, "12345");
    p.text(600, 12, "99999");
    p.text(316, 12, "10");
    p.copyPage();
  }
  // What the memory did, a frame on average, and what it holds.
  const FrameMemory& remembered = p.frameMemory(1);
  const double frames = double(state.iterations());
  state.counters["left_out"] = double(remembered.callsLeftOut()) / frames;
  state.counters["snapshots"] = double(remembered.snapshotsTaken()) / frames;
  state.counters["held_kB"] = double(remembered.bytesHeld()) / 1024;
}

// Every call drawn: the most a frame costs without the memory.
void BM_WorstCaseFrame(benchmark::State& state) {
  playFrames(state, false, false, Change::kGauge);
}
BENCHMARK(BM_WorstCaseFrame);

// The same frame presented with the colour-vision aid on: 31 wedges to recolour and mark.
void BM_WorstCaseFrame_ColourAid(benchmark::State& state) {
  playFrames(state, true, false, Change::kGauge);
}
BENCHMARK(BM_WorstCaseFrame_ColourAid);

// A typical frame of play, the gauge moved and nothing else: with the memory, and without.
void BM_TypicalFrame(benchmark::State& state) {
  playFrames(state, false, true, Change::kGauge);
}
BENCHMARK(BM_TypicalFrame);

void BM_Baseline_TypicalFrameWithoutMemory(benchmark::State& state) {
  playFrames(state, false, false, Change::kGauge);
}
BENCHMARK(BM_Baseline_TypicalFrameWithoutMemory);

// The worst case with the memory: the first pie changes every frame, so all that follows it is
// drawn again from a snapshot taken before it.
void BM_WorstCaseFrameWithMemory(benchmark::State& state) {
  playFrames(state, false, true, Change::kFirstPie);
}
BENCHMARK(BM_WorstCaseFrameWithMemory);

// A frame that repeats the last one exactly (a paused gauge, the powers frozen).
void BM_RepeatedFrame(benchmark::State& state) {
  playFrames(state, false, true, Change::kNothing);
}
BENCHMARK(BM_RepeatedFrame);

}  // namespace
}  // namespace wedgora

BENCHMARK_MAIN();
