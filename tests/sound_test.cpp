// The sounds the game announces, frame by frame, on the headless backend, and the clips the
// layer is asked to play for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/rules.h"
#include "game/sounds.h"
#include "platform/keys.h"
#include "support/game_run.h"

namespace wedgora {
namespace {

using test::clickInFrame;
using test::GameRun;
using test::RunSetup;
using test::startedGame;

// "6 kPlaced 3": the copies made before the event (an event of frame f follows copy f, the
// title's being copy 1), its name and its value as the game announced them; " muted" when sound
// was off. The layer must have been asked for the event's clip at the same moment: a clip of
// another event, or one more or less, is shown as such.
std::vector<std::string> described(const GameRun& run) {
  // Pairs the i-th announced sound with the i-th requested clip by position alone, running to the
  // longer list so that extras on either side show up.
  std::vector<std::string> out;
  const std::size_t n = std::max(run.announced.size(), run.sounds.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (i >= run.announced.size()) {
      out.push_back("clip " + std::to_string(run.sounds[i].clip) + " never announced");
      continue;
    }
    const test::Announced& a = run.announced[i];
    std::string line = std::string(soundName(a.sound)) + " " + std::to_string(a.value);
    if (i >= run.sounds.size()) {
      out.push_back(line + " never played");
      continue;
    }
    const SoundEvent& e = run.sounds[i];
    // The clip expected for the announced sound and value is compared with the one the layer
    // received.
    if (e.clip != clipFor(a.sound, a.value)) line += " played as clip " + std::to_string(e.clip);
    // The copy count comes from the played clip, not from the announcement.
    out.push_back(std::to_string(e.afterCopy) + " " + line + (e.heard ? "" : " muted"));
  }
  return out;
}

struct SoundCase {
  const char* name;
  std::function<void(Script&)> script;  // after the first game's start from the title
  // Applied only to the first game; later games start from the game's own reset.
  std::function<void(GameState&)> setUp;
  std::vector<std::string> expected;  // the whole run's sounds
};

TEST(GameSounds, EachEventIsAnnouncedInItsFrameWithItsValue) {
  const std::vector<SoundCase> cases = {
      {"a placement scoring 3",
       [](Script& s) {
         s.move(420, 190);  // pie 3
         clickInFrame(s, 6);
         // The click is pressed after copy 5 and released after copy 6, so frame 6 takes it and
         // the placement is listed after copy 6.
         s.afterCopy(8).type("q");  // frame 8 ends the game; copy 10 is the game-over screen
       },
       [](GameState& g) {
         g.nextColour = 2;
         g.nextSlot = 1;
         g.pies[3].segments[2] = g.pies[3].segments[4] = 2;
         g.pies[3].segments[3] = 1;
       },
       {"1 kGameStarted 0", "6 kPlaced 3", "10 kGameOver 3"}},
      {"a full pie in mixed colours",
       [](Script& s) {
         s.move(220, 190);  // pie 2
         clickInFrame(s, 4);
         s.afterCopy(6).type("q");
       },
       [](GameState& g) {
         g.nextColour = 1;
         g.nextSlot = 6;
         // Slots 1 to 5 become 2, 1, 2, 1, 2, and colour 1 into slot 6 fills pie 2 with mixed
         // colours.
         for (int slot = 1; slot <= 5; ++slot) g.pies[2].segments[slot] = slot % 2 + 1;
       },
       {"1 kGameStarted 0", "4 kPlaced 3", "4 kPieFull 2", "8 kGameOver 9"}},
      {"a one-colour pie earns Freeze, which Z then starts",
       [](Script& s) {
         s.move(220, 310);  // pie 4
         clickInFrame(s, 6);
         s.afterCopy(8).type("z");
         s.afterCopy(10).type("q");
       },
       [](GameState& g) {
         g.nextColour = 1;
         g.nextSlot = 6;
         // Colour 1 into slot 6, with slots 1 to 5 already 1, makes pie 4 a single colour.
         for (int slot = 1; slot <= 5; ++slot) g.pies[4].segments[slot] = 1;
       },
       {"1 kGameStarted 0", "6 kPlaced 6", "6 kPieOneColour 4", "6 kPowerEarned 4",
        "8 kPowerStarted 4", "12 kGameOver 18"}},
      {"an available power is not earned again; Clear starts by its key",
       [](Script& s) {
         s.move(320, 130);  // pie 1
         clickInFrame(s, 3);
         s.afterCopy(4).type("c");
         s.afterCopy(5).type("q");
       },
       [](GameState& g) {
         // With Clear already available, the one-colour pie below announces no kPowerEarned.
         g.clearState = kPowerAvailable;
         g.nextColour = 3;
         g.nextSlot = 1;
         for (int slot = 2; slot <= 6; ++slot) g.pies[1].segments[slot] = 3;
       },
       {"1 kGameStarted 0", "3 kPlaced 6", "3 kPieOneColour 1", "4 kPowerStarted 1",
        "7 kGameOver 18"}},
      {"x2 runs out",
       [](Script& s) { s.afterCopy(8).type("q"); },
       [](GameState& g) {
         // x2 running with 5 frames left; the expected list has it end in frame 6.
         g.doubleState = kPowerRunning;
         g.pointMultiplier = 2;
         g.doubleFrames = 5;
       },
       {"1 kGameStarted 0", "6 kPowerEnded 5", "10 kGameOver 0"}},
      {"a placement raises the level",
       [](Script& s) {
         s.move(420, 310);  // pie 5
         clickInFrame(s, 3);
         s.afterCopy(4).type("q");
       },
       [](GameState& g) {
         // A placement worth 1 takes the score from 100 to 101, and kLevelUp 2 follows in the same
         // frame.
         g.score = 100;
         g.nextColour = 1;
         g.nextSlot = 1;
       },
       {"1 kGameStarted 0", "3 kPlaced 1", "3 kLevelUp 2", "6 kGameOver 101"}},
      {"the last-second ticks, then an expiry",
       [](Script& s) { s.afterCopy(95).type("q"); },
       nullptr,
       {"1 kGameStarted 0", "60 kTurnEnding 30", "70 kTurnEnding 20", "80 kTurnEnding 10",
        "90 kLifeLost 9", "97 kGameOver 0"}},
      {"no ticks in a turn of 30 frames",
       [](Script& s) { s.afterCopy(65).type("q"); },
       [](GameState& g) { g.turnFrames = g.countdown = 30; },
       {"1 kGameStarted 0", "30 kLifeLost 9", "60 kLifeLost 8", "67 kGameOver 0"}},
      {"no ticks while Freeze holds the turn",
       [](Script& s) { s.afterCopy(100).type("q"); },
       [](GameState& g) {
         // A 750-frame Freeze outlasts the 100 copies before the quit, so there are no ticks and
         // no lost life.
         g.freezeState = kPowerRunning;
         g.freezeFrames = 750;
       },
       {"1 kGameStarted 0", "102 kGameOver 0"}},
      {"the last life runs out",
       nullptr,
       [](GameState& g) { g.lives = 1; },
       {"1 kGameStarted 0", "60 kTurnEnding 30", "70 kTurnEnding 20", "80 kTurnEnding 10",
        "90 kLifeLost 0", "92 kGameOver 0"}},
  };
  for (const SoundCase& c : cases) {
    RunSetup setup;
    setup.script = startedGame();
    if (c.script) c.script(setup.script);
    // c is captured by reference and stays valid, because runGame finishes before the loop moves
    // on.
    setup.setUp = [&](GameState& state, int game) {
      if (game == 1 && c.setUp) c.setUp(state);
    };
    const GameRun run = runGame(setup);
    // ASSERT ends the whole test, so a run that exits badly skips the remaining cases.
    ASSERT_EQ(run.exitCode, 0) << c.name;
    EXPECT_EQ(described(run), c.expected) << c.name;
  }
}

TEST(GameSounds, MSwitchesSoundOffAndOnAndNeverReachesTheGame) {
  RunSetup setup;
  setup.script = startedGame();
  setup.script.move(420, 190);  // pie 3
  // The lowercase tap after copy 3 mutes the frame-5 placement; the capital tap after copy 6 turns
  // sound back on for frame 8.
  setup.script.afterCopy(3).type("m");
  clickInFrame(setup.script, 5);
  setup.script.afterCopy(6).type("M");
  clickInFrame(setup.script, 8);
  setup.script.afterCopy(10).type("q");
  // Unlike the table's setUp, this one applies to every game.
  setup.setUp = [](GameState& g, int) {
    g.nextColour = 1;
    g.nextSlot = 1;
  };
  const GameRun run = runGame(setup);
  ASSERT_EQ(run.frames.size(), 10u);
  // The M key is handled before the game sees it, so no frame records it as lastKey.
  for (const GameState& frame : run.frames) EXPECT_NE(lowerCase(frame.lastKey), "m");
  // Each placement is worth 1, so the game ends with a score of 2.
  const std::vector<std::string> expected = {"1 kGameStarted 0", "5 kPlaced 1 muted", "8 kPlaced 1",
                                             "12 kGameOver 2"};
  EXPECT_EQ(described(run), expected);
}

}  // namespace
}  // namespace wedgora
