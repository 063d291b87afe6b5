// Play without a pointer, on the headless backend: the game's targets, the arrows' rule, the
// digits and Enter, the layer's keys kept from the game, the focus ring, scanning for one
// switch, the gamepad's mapping and the pace.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/rules.h"
#include "game/wedgora.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/pointer_free.h"
#include "support/game_run.h"

namespace wedgora {
namespace {

using test::DrivenPlatform;
using test::GameRun;
using test::runGame;
using test::RunSetup;

// The six pies in their order, then Clear, Freeze and x2, on the 640-pixel page.
const std::vector<TargetPoint> kGameTargets = {{320, 130}, {220, 190}, {420, 190},
                                               {220, 310}, {420, 310}, {320, 370},
                                               {320, 60},  {200, 385}, {440, 385}};

// A headless screen with the game's targets handed over, as the game does at start-up.
struct Screen {
  explicit Screen(Script script = {}, HeadlessOptions options = {})
      : platform(std::move(script), options) {
    EXPECT_EQ(platform.openGameScreen(), 0);
    platform.setWorkPage(1);
    platform.setVisiblePage(0);
    platform.setTargets(kGameTargets);
  }
  HeadlessPlatform platform;
};

TEST(PointerFree, TheGameHandsOverItsPiesAndButtonsAtStartUp) {
  Script script;
  script.afterCopy(1).type("q");  // quit from the title box
  DrivenPlatform platform(script);
  EXPECT_EQ(runWedgora(platform), 0);
  EXPECT_EQ(platform.targets(), kGameTargets);
  // Each point is inside what it stands for: the pie's hover square, the button's face.
  GameState state;
  layOutBoard(state);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(kGameTargets[std::size_t(i - 1)].x, state.pies[i].x);
    EXPECT_EQ(kGameTargets[std::size_t(i - 1)].y, state.pies[i].y);
  }
}

TEST(PointerFree, ArrowsGoToTheNearestTargetThatWay) {
  // From each target (row), where Left, Right, Up and Down lead; a target that is its own
  // answer has nothing that way.
  const int expected[9][4] = {
      {1, 2, 6, 5},  // top pie: upper left, upper right, Clear, bottom pie
      {1, 2, 0, 3},  // upper left
      {1, 2, 0, 4},  // upper right
      {3, 4, 1, 7},  // lower left: down to Freeze
      {3, 4, 2, 8},  // lower right: down to x2
      {7, 8, 0, 5},  // bottom pie: Freeze and x2 to its sides
      {1, 2, 6, 0},  // Clear
      {7, 5, 3, 7},  // Freeze
      {5, 8, 4, 8},  // x2
  };
  const Direction arrows[] = {Direction::kLeft, Direction::kRight, Direction::kUp,
                              Direction::kDown};
  for (int from = 0; from < 9; ++from) {
    for (int a = 0; a < 4; ++a) {
      EXPECT_EQ(nearestTarget(kGameTargets, from, arrows[a]), expected[from][a])
          << "from " << from << ", arrow " << a;
    }
  }
  // Ties go to the earlier target; no targets or a stray index stay put.
  const std::vector<TargetPoint> twins = {{100, 100}, {200, 50}, {200, 150}};
  EXPECT_EQ(nearestTarget(twins, 0, Direction::kRight), 1);
  EXPECT_EQ(nearestTarget({}, -1, Direction::kUp), -1);
  EXPECT_EQ(nearestTarget(twins, 5, Direction::kUp), 5);
}

TEST(PointerFree, DigitsAndArrowsMoveTheGamesPointerAndNeverReachTheGame) {
  Script script;
  script.tap(Key::of('5')).tap(Key::extended(scan::kUp)).tap(Key::extended(scan::kLeft));
  Screen screen(script);
  HeadlessPlatform& p = screen.platform;
  EXPECT_EQ(p.readKey(), "");
  EXPECT_EQ(p.selectedTarget(), 1);  // 5 is the lower right pie, up is upper right, left upper left
  const MouseState mouse = p.pollMouse();
  EXPECT_EQ(mouse.x, 220);
  EXPECT_EQ(mouse.y, 190);
  EXPECT_EQ(mouse.buttons, 0);

  // Every key the layer keeps, held: neither the queue nor the held-key table sees it.
  const int kept[] = {scan::kLeft,  scan::kRight, scan::kUp,   scan::kDown,
                      scan::kEnter, scan::k1,     scan::k1 + 5};
  for (int code : kept) {
    p.inject({ScriptEvent::Kind::kKeyDown, 0, 0, Key{"x", code, 0}});
    EXPECT_EQ(p.readKey(), "") << code;
    EXPECT_FALSE(p.keyHeld(code)) << code;
    p.inject({ScriptEvent::Kind::kKeyUp, 0, 0, Key{"", code, 0}});
  }
  // 7 and the arrows with Ctrl are the game's.
  p.inject({ScriptEvent::Kind::kKeyDown, 0, 0, Key::of('7')});
  EXPECT_EQ(p.readKey(), "7");
  p.inject({ScriptEvent::Kind::kKeyDown, 0, 0, Key{"\xFFK", scan::kLeft, kModCtrl}});
  EXPECT_EQ(p.readKey(), "\xFFK");
}

TEST(PointerFree, EnterPressesOnceAtTheSelectionAndTheRingShowsUntilTheMouseMoves) {
  Screen screen;
  HeadlessPlatform& p = screen.platform;
  p.copyPage();
  EXPECT_EQ(p.presentedHash(), p.visibleHash());  // no ring before the first key

  p.inject({ScriptEvent::Kind::kKeyDown, 0, 0, Key::of('3')});
  EXPECT_EQ(p.reshows(), 1);  // a waiting screen shows the ring at once
  const std::uint64_t page = p.visibleHash();
  EXPECT_NE(p.presentedHash(), page);
  // White ring around the upper right pie, outside the pie's own 45-pixel radius.
  EXPECT_EQ(p.presentedPicture().at(420 + 52, 190), 0xFFFFFFFFu);
  EXPECT_EQ(p.presentedPicture().at(420, 190 - 52), 0xFFFFFFFFu);

  // Enter: the left button goes down and up once at the target; a held Enter repeats nothing.
  p.inject({ScriptEvent::Kind::kKeyDown, 0, 0, Key::enter()});
  MouseState mouse = p.pollMouse();
  EXPECT_EQ(mouse.x, 420);
  EXPECT_EQ(mouse.y, 190);
  EXPECT_EQ(mouse.buttons & 1, 1);
  p.sleepMs(50);
  EXPECT_EQ(p.pollMouse().buttons, 0);

  // A copy keeps the ring on the picture, not on the game's page.
  p.copyPage();
  EXPECT_EQ(p.visibleHash(), page);
  EXPECT_NE(p.presentedHash(), page);

  // The real mouse moves: the ring goes at once, and the game's pointer follows the mouse.
  p.inject({ScriptEvent::Kind::kMove, 0, 0, Key{}, 10, 20});
  mouse = p.pollMouse();
  EXPECT_EQ(mouse.x, 10);
  EXPECT_EQ(p.presentedHash(), p.visibleHash());
}

// The state after the first frame in which a segment lies on the board, and the frame before.
std::pair<GameState, GameState> firstPlacement(const GameRun& run) {
  for (std::size_t f = 1; f < run.frames.size(); ++f) {
    for (int i = 1; i <= 6; ++i) {
      for (int slot = 1; slot <= 6; ++slot) {
        if (run.frames[f].pies[i].segments[slot] != 0) return {run.frames[f - 1], run.frames[f]};
      }
    }
  }
  ADD_FAILURE() << "nothing was placed";
  return {};
}

TEST(PointerFree, EnterStartsTheGameAndPlacesTheSegmentInTheSelectedPie) {
  for (int pie = 1; pie <= 6; ++pie) {
    RunSetup setup;
    setup.script.afterCopy(1).tap(Key::enter());  // a click on the title box
    setup.script.afterCopy(4).tap(Key::of(char('0' + pie))).tap(Key::enter());
    setup.script.afterCopy(8).type("q");
    const GameRun run = runGame(setup);
    ASSERT_GE(run.frames.size(), 7u) << pie;
    const auto [before, after] = firstPlacement(run);
    for (int i = 1; i <= 6; ++i) {
      for (int slot = 1; slot <= 6; ++slot) {
        const int want = i == pie && slot == before.nextSlot ? before.nextColour : 0;
        EXPECT_EQ(after.pies[i].segments[slot], want) << "pie " << pie << " of " << i;
      }
    }
    EXPECT_EQ(after.score, 1) << pie;
  }
}

TEST(PointerFree, ScanningStepsThroughThePiesThenTheLitButtons) {
  HeadlessOptions options;
  options.scanInterval = 1.0;
  Screen screen({}, options);
  HeadlessPlatform& p = screen.platform;
  p.setTargetLit(6, false);  // Clear and x2 unlit, Freeze lit
  p.setTargetLit(8, false);
  std::vector<std::pair<int, double>> steps;  // the selection and when it came
  const double start = p.elapsed();
  int last = -2;
  while (p.elapsed() - start < 9.2) {
    p.sleepMs(10);
    p.copyPage();  // a frame now and then, as a headless run needs
    if (p.selectedTarget() != last) {
      last = p.selectedTarget();
      steps.emplace_back(last, p.elapsed() - start);
    }
    // The switch, once, at 7.5 s: the selection then holds for a whole step.
    if (steps.size() == 8 && p.elapsed() - start >= 7.5 && p.elapsed() - start < 7.51) {
      p.inject({ScriptEvent::Kind::kKeyDown, 0, 0, Key::enter()});
    }
  }
  const int order[] = {0, 1, 2, 3, 4, 5, 7, 0, 1};
  ASSERT_EQ(steps.size(), std::size(order));
  for (std::size_t k = 0; k < steps.size(); ++k) {
    EXPECT_EQ(steps[k].first, order[k]) << "step " << k;
    const double due = k < 8 ? double(k) : 8.5;  // the press at 7.5 s put the next step off
    EXPECT_NEAR(steps[k].second, due, 0.011) << "step " << k;
  }
  EXPECT_EQ(p.readKey(), "");
  // Out of range settings are brought into 0.75..3 s; 0 ends scanning.
  p.setScanInterval(0.1);
  EXPECT_EQ(p.scanInterval(), 0.75);
  p.setScanInterval(60);
  EXPECT_EQ(p.scanInterval(), 3.0);
  p.setScanInterval(0);
  EXPECT_EQ(p.scanInterval(), 0.0);
}

TEST(PointerFree, TheGamepadMapsToTheGamesOwnKeysAndUnpluggingLooksAway) {
  InputState in;
  PointerFree layer;
  layer.setTargets(kGameTargets);
  PadState pad;
  pad.connected = true;
  double now = 0;
  auto look = [&](PadButton b, bool down) {
    pad.buttons[std::size_t(b)] = down;
    layer.pad(pad, in, now);
  };
  // X, Y, B and Start type c, z, x and Space, once each per press.
  const std::pair<PadButton, std::string> keys[] = {
      {PadButton::kX, "c"}, {PadButton::kY, "z"}, {PadButton::kB, "x"}, {PadButton::kStart, " "}};
  for (const auto& [button, text] : keys) {
    look(button, true);
    look(button, true);
    look(button, false);
    EXPECT_EQ(in.readKey(), text);
    EXPECT_EQ(in.readKey(), "");
  }
  // The D-pad moves at once, again after 0.4 s held, then every 0.15 s.
  look(PadButton::kRight, true);
  EXPECT_EQ(layer.selected(), 0);  // the first move selects the first target
  for (now = 0; now < 0.56; now += 0.01) layer.tick(in, now);
  EXPECT_EQ(layer.selected(), 2);  // moved at 0.4 s (to 2), and 2 has nothing to its right
  look(PadButton::kRight, false);
  // The stick, past its dead zone only.
  pad.stickX = -0.4;
  layer.pad(pad, in, now);
  EXPECT_EQ(layer.selected(), 2);
  pad.stickX = -0.9;
  layer.pad(pad, in, now);
  EXPECT_EQ(layer.selected(), 1);
  pad.stickX = 0;
  layer.pad(pad, in, now);
  // A places: a press at the selection.
  look(PadButton::kA, true);
  EXPECT_EQ(in.pollMouse(now).buttons & 1, 1);
  EXPECT_EQ(in.pollMouse(now).x, 220);
  look(PadButton::kA, false);
  // Back asks for the layer's panel, once per press, and types nothing.
  EXPECT_FALSE(layer.takePanelWanted());
  look(PadButton::kBack, true);
  EXPECT_TRUE(layer.takePanelWanted());
  EXPECT_FALSE(layer.takePanelWanted());
  layer.tick(in, now + 2);
  EXPECT_EQ(in.readKey(), "");
  look(PadButton::kBack, false);
  EXPECT_FALSE(layer.takePanelWanted());
  // Unplugged: the player looked away.
  EXPECT_FALSE(in.takeLookedAway());
  pad.connected = false;
  layer.pad(pad, in, now);
  EXPECT_TRUE(in.takeLookedAway());
}

// The real (virtual) seconds of a game's second turn, from the frame in which the first ran
// out to the frame in which the second did, and the frames between, at this pace.
std::pair<double, int> secondTurn(int pace) {
  RunSetup setup;
  setup.headless.pace = pace;
  setup.script = test::startedGame();
  setup.script.afterCopy(200).type("q");
  const GameRun run = runGame(setup);
  std::vector<int> ranOut;
  for (int f = 2; f <= int(run.frames.size()); ++f) {
    if (run.frame(f).lives < run.frame(f - 1).lives) ranOut.push_back(f);
  }
  if (ranOut.size() < 2) {
    ADD_FAILURE() << "two turns did not run out at pace " << pace;
    return {};
  }
  auto copyTime = [&run](int f) { return run.copies[std::size_t(run.copyOfFrame(f) - 1)].elapsed; };
  return {copyTime(ranOut[1]) - copyTime(ranOut[0]), ranOut[1] - ranOut[0]};
}

TEST(Pace, HalfPaceDoublesTheRealTimeOfATurnInTheSameFrames) {
  const auto [normal, normalFrames] = secondTurn(100);
  const auto [threeQuarters, threeQuarterFrames] = secondTurn(75);
  const auto [half, halfFrames] = secondTurn(50);
  EXPECT_EQ(normalFrames, kFirstTurnFrames);
  EXPECT_EQ(threeQuarterFrames, normalFrames);
  EXPECT_EQ(halfFrames, normalFrames);
  EXPECT_NEAR(half / normal, 2.0, 0.01);
  EXPECT_NEAR(threeQuarters / normal, 4.0 / 3.0, 0.01);
  std::printf("a level-1 turn: %.3f s at 100%%, %.3f s at 75%%, %.3f s at 50%%\n", normal,
              threeQuarters, half);
}

TEST(Pace, TheClockGoesOnFromWhereItWasAndTheSleepsStretch) {
  HeadlessPlatform p;
  const double before = p.timer();
  p.setPace(50);
  EXPECT_EQ(p.pace(), 50);
  const double real = p.elapsed();
  p.sleepMs(100);
  EXPECT_NEAR(p.elapsed() - real, 0.2, 1e-3);  // a 100 ms sleep lasts 200 ms
  EXPECT_NEAR(p.timer() - before, 0.1, 1e-3);  // and the layer's clock saw 100 ms go by
  p.setPace(75);
  EXPECT_EQ(p.pace(), 75);
  p.setPace(100);
  const double t = p.timer();
  p.sleepMs(30);
  EXPECT_NEAR(p.timer() - t, 0.03, 1e-3);
  // Other values take the nearest pace.
  for (const auto& [asked, got] : {std::pair{0, 50}, {60, 50}, {70, 75}, {90, 100}, {400, 100}}) {
    p.setPace(asked);
    EXPECT_EQ(p.pace(), got) << asked;
  }
}

}  // namespace
}  // namespace wedgora
