// Whole games on the headless backend: the turn timer, placements by click, completion, the
// powers by key and by button, one key per frame, the ways a game ends, the click latch's
// mended faults, the score line, pacing and replay.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "draw/board.h"
#include "game/rules.h"
#include "platform/runtime_error.h"
#include "support/colours.h"
#include "support/game_run.h"

namespace wedgora {
namespace {

using namespace test;

bool pieEmpty(const GameState& state, int pie) {
  for (int slot = 1; slot <= 6; ++slot) {
    if (state.pies[pie].segments[slot] != 0) return false;
  }
  return true;
}

TEST(FrameLoop, WithNoInputALifeGoesEveryTurnUntilTheGameEnds) {
  RunSetup setup;
  setup.script = startedGame();
  const GameRun run = runGame(setup);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.newGames.size(), 1u);
  ASSERT_EQ(run.frames.size(), 900u);
  for (int f = 1; f <= 900; ++f) {
    const GameState& state = run.frame(f);
    ASSERT_EQ(state.lives, 10 - f / 90) << "frame " << f;
    ASSERT_EQ(state.countdown, 90 - f % 90) << "frame " << f;
    if (f == 1) continue;
    const GameState& before = run.frame(f - 1);
    if (f % 90 == 0) {
      // Each expiry deals a segment that differs in colour and in slot.
      ASSERT_NE(state.nextColour, before.nextColour) << "frame " << f;
      ASSERT_NE(state.nextSlot, before.nextSlot) << "frame " << f;
      ASSERT_EQ(state.previousColour, before.nextColour) << "frame " << f;
    } else {
      ASSERT_EQ(state.nextColour, before.nextColour) << "frame " << f;
      ASSERT_EQ(state.nextSlot, before.nextSlot) << "frame " << f;
    }
  }
}

TEST(FrameLoop, FramesComeAtMostThirtyASecond) {
  RunSetup setup;
  setup.script = startedGame();
  setup.script.afterCopy(60).type("q");
  const GameRun run = runGame(setup);
  ASSERT_EQ(run.frames.size(), 60u);
  for (int f = 2; f <= 60; ++f) {
    // The sleep is rounded to whole milliseconds: 33 ms plus the frame's own work.
    const double gap = run.frame(f).frameStart - run.frame(f - 1).frameStart;
    EXPECT_GE(gap, 0.033) << "frame " << f;
    EXPECT_LT(gap, 0.0334) << "frame " << f;
  }
}

TEST(FrameLoop, APlacementScoresTheMatchesAndRestartsTheTurn) {
  struct Case {
    const char* name;
    std::array<int, 6> pie;  // pie 3's slots; the segment (colour 2) goes to slot 1
    bool doubled;
    int gain;
  };
  const Case cases[] = {
      {"empty pie", {0, 0, 0, 0, 0, 0}, false, 1},
      {"two of the colour", {0, 2, 3, 2, 0, 0}, false, 3},
      {"two of the colour at x2", {0, 2, 3, 2, 0, 0}, true, 6},
      {"slot taken", {1, 2, 3, 2, 0, 0}, false, 0},
  };
  for (const Case& c : cases) {
    RunSetup setup;
    setup.script.move(420, 190);  // over pie 3 from the start
    setup.script.afterCopy(1).tap(Key::of(' '));
    clickInFrame(setup.script, 6);
    setup.script.afterCopy(8).type("q");
    setup.setUp = [&](GameState& state, int) {
      state.nextColour = 2;
      state.nextSlot = 1;
      for (int slot = 1; slot <= 6; ++slot) state.pies[3].segments[slot] = c.pie[slot - 1];
      if (c.doubled) {
        state.doubleState = kPowerRunning;
        state.doubleFrames = 750;
        state.pointMultiplier = 2;
      }
    };
    const GameRun run = runGame(setup);
    ASSERT_EQ(run.frames.size(), 8u) << c.name;
    const GameState& before = run.frame(5);
    const GameState& after = run.frame(6);
    EXPECT_EQ(before.score, 0) << c.name;
    EXPECT_EQ(after.score, c.gain) << c.name;
    EXPECT_EQ(after.lives, 10) << c.name;
    if (c.gain > 0) {
      EXPECT_EQ(after.pies[3].segments[1], 2) << c.name;
      EXPECT_EQ(after.countdown, 90) << c.name;
      EXPECT_NE(after.nextColour, 2) << c.name;
      EXPECT_NE(after.nextSlot, 1) << c.name;
    } else {
      // A filled slot spends the click: no points, no deal, the turn runs on.
      EXPECT_EQ(after.pies[3].segments[1], 1) << c.name;
      EXPECT_EQ(after.countdown, 84) << c.name;
      EXPECT_EQ(after.nextColour, 2) << c.name;
      EXPECT_EQ(after.nextSlot, 1) << c.name;
    }
  }
}

TEST(FrameLoop, APlacedSegmentShowsFromTheNextFrameUnlessItCompletesItsPie) {
  // The pointer rests over a pie, the game starts, and a click in frame 6 places the segment
  // dealt; a pixel inside its slot is read from every page copy.
  struct Case {
    const char* name;
    int pie;
    int pointerX, pointerY;         // over the pie
    int colour, slot;               // the segment dealt
    int filledBefore;               // slots 1..filledBefore of the pie already hold that colour
    int pixelX, pixelY;             // inside the slot
    std::array<int, 7> slotsAfter;  // the pie's slots after frame 6 (entry 0 unused)
    int score, lives, freezeState;  // after frame 6
    Colour inFrame6, inFrame7;      // the pixel in the copies of frames 6 and 7
  };
  const Case cases[] = {
      // Slot 1 of pie 3, 25 pixels above its centre: green (code 2) from frame 7 on.
      {"a placed segment",
       3,
       420,
       190,
       2,
       1,
       0,
       420,
       165,
       {0, 2, 0, 0, 0, 0, 0},
       1,
       10,
       kPowerNone,
       kEmptyFill,
       0xFF00C800},
      // The sixth red segment of pie 4 is scored (6 + 6 + 6, a life and the Freeze power)
      // and the pie empties in the same frame, so the segment is never drawn.
      {"the sixth segment of a one-colour pie",
       4,
       220,
       310,
       1,
       6,
       5,
       241,
       298,
       {0, 0, 0, 0, 0, 0, 0},
       6 + 6 + 6,
       11,
       kPowerAvailable,
       kEmptyFill,
       kEmptyFill},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunSetup setup;
    setup.script.move(c.pointerX, c.pointerY);
    setup.script.afterCopy(1).tap(Key::of(' '));
    clickInFrame(setup.script, 6);
    setup.script.afterCopy(8).type("q");
    setup.setUp = [&](GameState& state, int) {
      state.nextColour = c.colour;
      state.nextSlot = c.slot;
      for (int slot = 1; slot <= c.filledBefore; ++slot)
        state.pies[c.pie].segments[slot] = c.colour;
    };
    std::map<int, Colour> slotPixel;
    setup.onCopy = [&](const Page& page, int copy) {
      slotPixel[copy] = page.at(c.pixelX, c.pixelY);
    };
    const GameRun run = runGame(setup);
    const GameState& after = run.frame(6);
    for (int slot = 1; slot <= 6; ++slot) {
      EXPECT_EQ(after.pies[c.pie].segments[slot], c.slotsAfter[slot]) << "slot " << slot;
    }
    EXPECT_EQ(after.score, c.score);
    EXPECT_EQ(after.lives, c.lives);
    EXPECT_EQ(after.freezeState, c.freezeState);
    EXPECT_EQ(slotPixel[run.copyOfFrame(6)], c.inFrame6);
    EXPECT_EQ(slotPixel[run.copyOfFrame(7)], c.inFrame7);
  }
}

TEST(FrameLoop, LeavingTheWindowAndComingBackIsNoClick) {
  // Mended: failed polls report -1 for the buttons, which used to count as a press.
  RunSetup setup;
  setup.script = startedGame();  // the pointer starts outside the page
  setup.script.afterCopy(5).move(220, 190);
  // Losing the focus pauses the game in frame 8 (the pause screen is copy 9); the player comes
  // back and a key resumes. From then on frame f is copy f + 2.
  setup.script.afterCopy(8).focusLost();
  setup.script.afterCopy(9).focusGained().type("a");
  clickInFrame(setup.script, 15);  // a real click, in frame 14, to show that clicks do land
  setup.script.afterCopy(17).type("q");
  const GameRun run = runGame(setup);
  ASSERT_EQ(run.frames.size(), 16u);
  EXPECT_EQ(run.copyOfFrame(8), 10);
  for (int f = 1; f <= 13; ++f) {
    EXPECT_EQ(run.frame(f).score, 0) << "frame " << f;
    EXPECT_TRUE(pieEmpty(run.frame(f), 2)) << "frame " << f;
  }
  EXPECT_EQ(run.frame(14).score, 1);
}

TEST(FrameLoop, AButtonHeldWhenAGameEndsIsNoClickInTheNext) {
  // Mended: the title box takes the release of that press to start; the new game must not
  // take it again as a click on the pie under the pointer.
  RunSetup setup;
  setup.script.move(220, 190);
  setup.script.afterCopy(1).tap(Key::of(' '));
  setup.script.afterCopy(3).buttonDown();
  setup.script.afterCopy(5).type("q");        // game 1 ends in frame 5 (copy 6)
  setup.script.afterCopy(7).tap(Key::esc());  // the game-over screen (copy 7) continues
  setup.whileWaiting = [](DrivenPlatform& platform, int copies, int sleeps) {
    if (copies == 8 && sleeps == 3) platform.buttonUp();  // the title box (copy 8) starts
  };
  setup.script.afterCopy(10).type("q");  // game 2 ends in its frame 3
  const GameRun run = runGame(setup);
  ASSERT_EQ(run.newGames.size(), 2u);
  ASSERT_EQ(run.frames.size(), 8u);
  for (int f = 6; f <= 8; ++f) {
    EXPECT_EQ(run.frame(f).score, 0) << "frame " << f;
    EXPECT_TRUE(pieEmpty(run.frame(f), 2)) << "frame " << f;
  }
}

TEST(FrameLoop, PowersStartAndEndOnTheExactFrames) {
  struct Case {
    const char* name;
    bool freeze;    // else x2
    bool byButton;  // held on its button, else typed
  };
  for (const Case& c :
       {Case{"Freeze by key", true, false}, Case{"x2 by held button", false, true}}) {
    RunSetup setup;
    setup.script = startedGame();
    if (c.byButton) {
      setup.script.afterCopy(2).move(c.freeze ? 200 : 440, 385);
      setup.script.afterCopy(10).buttonDown();  // held from frame 10 to frame 19
      setup.script.afterCopy(19).buttonUp();
    } else {
      setup.script.afterCopy(10).type(c.freeze ? "z" : "x");
    }
    setup.script.afterCopy(765).type("q");
    setup.setUp = [&](GameState& state, int) {
      (c.freeze ? state.freezeState : state.doubleState) = kPowerAvailable;
    };
    const GameRun run = runGame(setup);
    ASSERT_EQ(run.frames.size(), 765u) << c.name;
    auto power = [&](int f) {
      return c.freeze ? run.frame(f).freezeState : run.frame(f).doubleState;
    };
    auto frames = [&](int f) {
      return c.freeze ? run.frame(f).freezeFrames : run.frame(f).doubleFrames;
    };
    EXPECT_EQ(power(9), kPowerAvailable) << c.name;
    for (int f = 10; f <= 759; ++f) {
      ASSERT_EQ(power(f), kPowerRunning) << c.name << ", frame " << f;
      ASSERT_EQ(frames(f), 759 - f) << c.name << ", frame " << f;  // started once
      if (c.freeze) {
        ASSERT_EQ(run.frame(f).countdown, 90) << c.name << ", frame " << f;
      } else {
        ASSERT_EQ(run.frame(f).pointMultiplier, 2) << c.name << ", frame " << f;
      }
    }
    EXPECT_EQ(power(760), kPowerNone) << c.name;
    EXPECT_EQ(run.frame(760).pointMultiplier, 1) << c.name;
    if (c.freeze) {
      EXPECT_EQ(run.frame(760).countdown, 90) << c.name;  // frame F + 750 is still held
      EXPECT_EQ(run.frame(761).countdown, 89) << c.name;
    }
    // The idle counter rests at -1 (mended: it used to run down for ever).
    EXPECT_EQ(frames(761), -1) << c.name;
    EXPECT_EQ(frames(765), -1) << c.name;
  }
}

TEST(FrameLoop, AButtonClickReplacesTheKeyOfItsFrame) {
  for (const char* key : {"p", "q"}) {
    RunSetup setup;
    setup.script.move(320, 60);  // over the Clear button
    setup.script.afterCopy(1).tap(Key::of(' '));
    setup.script.afterCopy(5).type(key).buttonDown();
    setup.script.afterCopy(6).buttonUp();
    setup.script.afterCopy(8).type("q");
    setup.setUp = [](GameState& state, int) {
      state.clearState = kPowerAvailable;
      state.pies[2].segments[1] = 1;
    };
    const GameRun run = runGame(setup);
    ASSERT_EQ(run.frames.size(), 8u) << key;  // "q" did not end the game
    EXPECT_EQ(run.frame(5).lastKey, "c") << key;
    EXPECT_EQ(run.frame(5).clearState, 0) << key;
    EXPECT_EQ(run.frame(5).score, 1) << key;
    EXPECT_EQ(run.copyOfFrame(5), 6) << key;  // no pause screen came up
  }
}

TEST(FrameLoop, KeysTypedQuicklyAreTakenOnePerFrameInOrder) {
  RunSetup setup;
  setup.script = startedGame();
  setup.script.afterCopy(5).type("XzCw");
  setup.script.afterCopy(12).type("q");
  setup.setUp = [](GameState& state, int) {
    state.clearState = state.freezeState = state.doubleState = kPowerAvailable;
    state.pies[1].segments[1] = 2;
  };
  const GameRun run = runGame(setup);
  ASSERT_EQ(run.frames.size(), 12u);
  const std::vector<std::string> keys = {"", "x", "z", "c", "w", ""};
  for (int f = 4; f <= 9; ++f) EXPECT_EQ(run.frame(f).lastKey, keys[f - 4]) << "frame " << f;
  EXPECT_EQ(run.frame(5).doubleState, kPowerRunning);
  EXPECT_EQ(run.frame(5).freezeState, kPowerAvailable);
  EXPECT_EQ(run.frame(6).freezeState, kPowerRunning);
  EXPECT_EQ(run.frame(6).clearState, kPowerAvailable);
  EXPECT_EQ(run.frame(7).clearState, kPowerNone);
  EXPECT_EQ(run.frame(7).score, 2);  // one segment at x2
}

TEST(FrameLoop, EscEndsTheGameWhenReleased) {
  RunSetup setup;
  setup.script = startedGame();
  setup.script.afterCopy(5).press(Key::esc());
  setup.script.afterCopy(10).release(Key::esc());
  const GameRun run = runGame(setup);
  ASSERT_EQ(run.frames.size(), 10u);
  EXPECT_FALSE(run.frame(4).escHeld);
  for (int f = 5; f <= 9; ++f) {
    EXPECT_EQ(run.frame(f).lives, 10) << "frame " << f;
    EXPECT_TRUE(run.frame(f).escHeld) << "frame " << f;
  }
  EXPECT_EQ(run.frame(10).lives, 0);
  EXPECT_FALSE(run.frame(10).escHeld);
}

TEST(FrameLoop, QEndsTheGameAfterItsFrame) {
  for (const char* key : {"q", "Q"}) {
    RunSetup setup;
    setup.script = startedGame();
    setup.script.afterCopy(5).type(key);
    const GameRun run = runGame(setup);
    ASSERT_EQ(run.frames.size(), 5u) << key;
    EXPECT_EQ(run.frame(5).lastKey, "q") << key;
    EXPECT_EQ(run.frame(5).lives, 10) << key;
    EXPECT_EQ(run.exitCode, 0) << key;
  }
}

TEST(FrameLoop, ScoreLineShowsLabelsAndValues) {
  RunSetup setup;
  setup.script = startedGame();
  setup.script.afterCopy(3).type("q");
  setup.setUp = [](GameState& state, int) {
    state.score = 57;
    state.hiScore = 1234;
    state.lives = 3;
  };
  Page page;
  setup.onCopy = [&](const Page& p, int copy) {
    if (copy == 3) page = p;  // frame 2
  };
  runGame(setup);
  ASSERT_EQ(page.width, 640);
  EXPECT_TRUE(textShownAt(page, 0, 0, "Score", kRed, 0, 11));
  EXPECT_TRUE(textShownAt(page, 576, 0, "Hi Score", kRed, 0, 11));
  EXPECT_TRUE(textShownAt(page, 300, 0, "Lives", kRed, 0, 11));
  EXPECT_TRUE(textShownAt(page, 0, 12, "57", kYellow));
  EXPECT_TRUE(textShownAt(page, 608, 12, "1234", kYellow));
  EXPECT_TRUE(textShownAt(page, 316, 12, "3", kYellow));
}

TEST(FrameLoop, TheSameSeedAndScriptReplayTheSamePages) {
  auto hashes = [](std::uint64_t seed) {
    RunSetup setup;
    setup.headless.seed = seed;
    setup.hashPages = true;
    setup.script = startedGame();
    setup.script.afterCopy(3).move(220, 190);
    clickInFrame(setup.script, 8);
    setup.script.afterCopy(12).move(420, 310);
    clickInFrame(setup.script, 20);
    setup.script.afterCopy(25).type("p");
    setup.script.afterCopy(26).type("a");
    setup.script.afterCopy(60).type("q");
    const GameRun run = runGame(setup);
    std::vector<std::uint64_t> result;
    for (const auto& copy : run.copies) result.push_back(copy.hash);
    return result;
  };
  const auto first = hashes(7);
  EXPECT_EQ(first.size(), 1u + 59u + 1u + 1u + 1u);  // title, frames, pause, game over, title
  EXPECT_EQ(hashes(7), first);
  EXPECT_NE(hashes(8), first);
}

TEST(StartUp, OpensTheTitledWindowWithTwoPages) {
  HeadlessPlatform platform([] {
    Script script;
    script.afterCopy(1).type("q");
    return script;
  }());
  int workPage = -1, visiblePage = -1, pages = 0;
  platform.onCopy = [&](const Page&, int) {
    workPage = platform.workPageIndex();
    visiblePage = platform.visiblePageIndex();
    pages = platform.pageCount();
  };
  EXPECT_EQ(runWedgora(platform), 0);
  EXPECT_EQ(platform.windowTitle(), std::string("Wedgora v1.01 (26/10/2022) - ") + kWebAddress);
  EXPECT_EQ(workPage, 1);
  EXPECT_EQ(visiblePage, 0);
  EXPECT_EQ(pages, 2);
  EXPECT_FALSE(platform.screenOpen());  // the window closes with the program
}

}  // namespace
}  // namespace wedgora
