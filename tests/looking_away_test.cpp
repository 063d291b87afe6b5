// A game pauses itself when the player looks away: the window loses the focus, is minimised or
// is hidden. Only play pauses; the title, the pause itself and the game over forget it.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "game/rules.h"
#include "support/colours.h"
#include "support/game_run.h"

namespace wedgora {
namespace {

using namespace test;

struct LookAway {
  const char* name;
  std::function<void(Script&)> away;
};

const LookAway kWaysToLookAway[] = {
    {"focus lost", [](Script& s) { s.focusLost(); }},
    {"minimised", [](Script& s) { s.minimise(); }},
    {"hidden", [](Script& s) { s.hide(); }},
};

// The 1-based numbers of the copies that were a screen's (title, pause, game over), not a frame.
std::vector<int> screenCopies(const GameRun& run) {
  std::vector<int> screens;
  for (std::size_t i = 0; i < run.copies.size(); ++i) {
    if (run.copies[i].frame == 0) screens.push_back(int(i) + 1);
  }
  return screens;
}

TEST(LookingAway, InPlayPausesAtOnceAndNothingRunsDownUntilAKey) {
  for (const LookAway& way : kWaysToLookAway) {
    SCOPED_TRACE(way.name);
    RunSetup setup;
    setup.script = startedGame();
    setup.script.afterCopy(5);
    way.away(setup.script);  // learnt in frame 5, whose pause screen is copy 6
    setup.script.afterCopy(6).focusGained();
    setup.script.afterCopy(8).type("q");  // frame 7
    setup.setUp = [](GameState& state, int) {
      state.freezeState = kPowerRunning;
      state.freezeFrames = 700;
      state.doubleState = kPowerRunning;
      state.doubleFrames = 600;
      state.pointMultiplier = 2;
    };
    // Three seconds away, then a key: it ends the pause and is dropped.
    setup.finishAfterSleeps = 400;
    setup.whileWaiting = [](DrivenPlatform& platform, int copies, int sleeps) {
      if (copies == 6 && sleeps == 300) platform.tap(Key::of('a'));
    };
    Colour panel = 0;
    setup.onCopy = [&panel](const Page& page, int copy) {
      if (copy == 6) panel = page.at(320, 130);
    };
    const GameRun run = runGame(setup);
    ASSERT_EQ(run.frames.size(), 7u);
    EXPECT_EQ(screenCopies(run), (std::vector<int>{1, 6, 10, 11}));  // the pause is copy 6
    EXPECT_EQ(panel, kGround);
    EXPECT_GE(run.copies[6].elapsed - run.copies[5].elapsed, 3.0);
    const GameState& before = run.frame(4);
    const GameState& paused = run.frame(5);
    const GameState& after = run.frame(6);
    EXPECT_EQ(paused.lives, before.lives);
    EXPECT_EQ(after.lives, before.lives);
    EXPECT_EQ(after.score, before.score);
    EXPECT_EQ(after.countdown, paused.countdown);  // freeze runs: the turn stands still
    EXPECT_EQ(after.freezeFrames, paused.freezeFrames - 1);
    EXPECT_EQ(after.doubleFrames, paused.doubleFrames - 1);
    EXPECT_EQ(after.lastKey, "");  // the key that ended the pause was dropped
  }
}

TEST(LookingAway, OutsidePlayItIsForgotten) {
  const struct {
    const char* name;
    std::function<void(Script&)> script;
    // Every run shows the title, the game over and the title again (where it quits); any
    // pause shows a copy of its own.
    std::vector<int> screens;
  } cases[] = {
      {"on the title",
       [](Script& s) {
         s.focusLost().hide();
         s.afterCopy(1).focusGained().tap(Key::of(' '));
         s.afterCopy(6).type("q");
       },
       {1, 8, 9}},
      {"during a pause",
       [](Script& s) {
         s.afterCopy(1).tap(Key::of(' '));
         s.afterCopy(3).type("p");  // frame 3 pauses: copy 4
         s.afterCopy(4).minimise().focusGained().type("a");
         s.afterCopy(8).type("q");
       },
       {1, 4, 10, 11}},  // only the pause that "p" asked for
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunSetup setup;
    c.script(setup.script);
    const GameRun run = runGame(setup);
    EXPECT_EQ(screenCopies(run), c.screens);
    EXPECT_EQ(run.frames.back().lives, run.frames.front().lives);
  }
}

TEST(LookingAway, OnTheGameOverScreenItIsForgottenByTheNextGame) {
  RunSetup setup;
  setup.script = startedGame();
  setup.script.afterCopy(3).type("q");  // game 1 ends in frame 3; game over is copy 5
  setup.script.afterCopy(5).focusLost().focusGained().type(" ");  // on to the title (copy 6)
  setup.script.afterCopy(6).tap(Key::of(' '));                    // game 2
  setup.script.afterCopy(10).type("q");
  const GameRun run = runGame(setup);
  ASSERT_EQ(run.newGames.size(), 2u);
  // Game 2 runs its frames (copies 7 to 11) with no pause.
  EXPECT_EQ(screenCopies(run), (std::vector<int>{1, 5, 6, 12, 13}));
}

// Esc held, the focus taken by another window, Esc let go there, the focus back: the release
// happened where the game was not, so it is no release in the game. Each case acts while a
// screen waits (the title, the pause that looking away brought, the game over), one step every
// ten sleeps, then types the key that moves on.
TEST(LookingAway, EscLetGoElsewhereIsNoRelease) {
  const struct {
    const char* name;
    Script script;
    int waitingCopy;  // the copy of the screen that waits while the steps happen
    char moveOn;
    std::size_t games;  // Esc let go in the title box would quit it: no game
  } cases[] = {
      {"on the title", Script().afterCopy(4).type("q"), 1, ' ', 1},
      {"in play",
       [] {
         Script s = startedGame();
         s.afterCopy(3).press(Key::esc());  // seen held in frame 2
         s.afterCopy(4).focusLost();        // frame 3 pauses: copy 5
         s.afterCopy(8).type("q");
         return s;
       }(),
       5, 'b', 1},
      {"on the game-over screen",
       [] {
         Script s = startedGame();
         s.afterCopy(3).type("q");  // the game over is copy 5
         return s;
       }(),
       5, ' ', 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunSetup setup;
    setup.script = c.script;
    const bool escDownAlready = std::string_view(c.name) == "in play";
    setup.whileWaiting = [&c, escDownAlready](DrivenPlatform& platform, int copies, int sleeps) {
      if (copies != c.waitingCopy) return;
      ScriptEvent focus;
      if (sleeps == 10 && !escDownAlready) platform.press(Key::esc());
      if (sleeps == 20) focus.kind = ScriptEvent::Kind::kFocusLost, platform.inject(focus);
      if (sleeps == 30) platform.release(Key::esc());
      if (sleeps == 40) focus.kind = ScriptEvent::Kind::kFocusGained, platform.inject(focus);
      if (sleeps == 50) platform.tap(Key::of(c.moveOn));
    };
    const GameRun run = runGame(setup);
    EXPECT_EQ(run.newGames.size(), c.games);
    // The screen waited for the key that moves on, fifty sleeps in.
    if (run.copies.size() > std::size_t(c.waitingCopy)) {
      EXPECT_GE(run.copies[std::size_t(c.waitingCopy)].sleepsBefore, 50);
    }
    if (!run.frames.empty()) {
      EXPECT_EQ(run.frames.back().lives, run.newGames.front().lives);
    }
  }
}

}  // namespace
}  // namespace wedgora
