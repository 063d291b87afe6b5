// A one-switch player, scripted, on the headless backend: scanning steps through the pies and
// the lit buttons, and the player presses its one switch (Enter) when the selection is a pie
// with room for the next segment, or a lit power button, no sooner than a human reaction time
// after the step came. Three minutes of play at each pace: how many lives does it lose?
//
// `build/ci/tests/one_switch_test` prints the figures, counting apart the lives lost to the
// clock (some pie had room for the segment) and to the puzzle (none had).
#include <gtest/gtest.h>

#include <cstdio>
#include <utility>

#include "game/rules.h"
#include "game/wedgora.h"
#include "platform/keys.h"
#include "support/game_run.h"

namespace wedgora {
namespace {

using test::DrivenPlatform;

constexpr double kReaction = 0.6;     // the switch pressed this long after the step shows
constexpr double kPlaySeconds = 180;  // real seconds of play

// The player's choice at a scan step. Any lit button is worth a press (the scan shows only
// those): Clear empties a crowded board, Freeze stops the clock. A pie is worth one when its
// slot is free and, of the pies with room, it holds the most segments (so that pies fill up
// and score), or when the turn would run out before the scan reached that fullest pie.
bool shouldPress(const GameState& state, int sel, double scanStep, int pace) {
  if (sel >= kFirstButtonTarget) return true;
  auto room = [&](int i) { return state.pies[i + 1].segments[state.nextSlot] == 0; };
  auto filled = [&](int i) {
    int n = 0;
    for (int slot = 1; slot <= 6; ++slot) n += state.pies[i + 1].segments[slot] != 0 ? 1 : 0;
    return n;
  };
  if (!room(sel)) return false;
  int best = sel;
  int stepsToBest = 0;
  for (int k = 1; k < 6; ++k) {
    const int i = (sel + k) % 6;
    if (room(i) && filled(i) > filled(best)) {
      best = i;
      stepsToBest = k;
    }
  }
  const double turnLeft = state.countdown / 30.0 * 100.0 / pace;
  return best == sel || stepsToBest * scanStep + kReaction + 0.2 > turnLeft;
}

struct Outcome {
  int livesLost = 0;
  int lostToTheClock = 0;  // lives lost while some pie had room for the segment
  int score = 0;
  int level = 1;
  double played = 0;  // real seconds from the first frame to the last
};

Outcome playOneSwitch(int pace, double scanStep, std::uint64_t seed) {
  HeadlessOptions options;
  options.pace = pace;
  options.scanInterval = scanStep;
  options.seed = seed;
  Script script;
  script.afterCopy(1).tap(Key::enter());  // the title box: the switch starts the game
  DrivenPlatform platform(script, options);

  Outcome outcome;
  double firstFrame = -1;
  int selection = -2;
  double stepSeen = 0;
  bool pressed = false;
  bool done = false;
  int lives = kStartingLives;
  GameState last;
  GameHooks hooks;
  hooks.onFrame = [&](const GameState& state) {
    const double now = platform.elapsed();
    if (firstFrame < 0) firstFrame = now;
    if (state.lives < lives) {
      outcome.livesLost += lives - state.lives;
      // A life lost to the puzzle: no pie had room for that segment. Otherwise to the clock.
      for (int i = 1; i <= 6; ++i) {
        if (last.pies[i].segments[last.nextSlot] == 0) {
          outcome.lostToTheClock += lives - state.lives;
          break;
        }
      }
    }
    lives = state.lives;
    last = state;
    outcome.score = state.score;
    outcome.level = state.level;
    outcome.played = now - firstFrame;
    if (done) return;
    if (outcome.played >= kPlaySeconds || state.lives <= 0) {
      platform.tap(Key::of('q'));  // ends the game; q again leaves the title
      done = true;
      return;
    }
    if (scanStep == 0) {
      // The same player with a pointer (the digits and Enter): the pie it would wait for,
      // at once, a reaction time after each deal.
      const int deal = state.nextSlot * 8 + state.nextColour;
      if (deal != selection) {
        selection = deal;
        stepSeen = now;
        pressed = false;
      }
      if (pressed || now - stepSeen < kReaction) return;
      for (int i = 0; i < 6; ++i) {
        if (shouldPress(state, i, 0, pace)) {
          platform.tap(Key::of(char('1' + i)));
          platform.tap(Key::enter());
          pressed = true;
          break;
        }
      }
      for (const auto& [power, key] :
           {std::pair{state.clearState, 'c'}, {state.freezeState, 'z'}, {state.doubleState, 'x'}}) {
        if (power == kPowerAvailable) platform.tap(Key::of(key));
      }
      return;
    }
    const int sel = platform.selectedTarget();
    if (sel != selection) {
      selection = sel;
      stepSeen = now;
      pressed = false;
    }
    if (pressed || now - stepSeen < kReaction || sel < 0) return;
    if (shouldPress(state, sel, scanStep, pace)) {
      platform.tap(Key::enter());
      pressed = true;
    }
  };
  int sleeps = 0;
  platform.onSleep = [&](int) {
    // The game-over screen and the title box: an Esc tap now and then ends each.
    if (done && ++sleeps % 50 == 0) platform.tap(Key::esc());
  };
  runWedgora(platform, hooks);
  return outcome;
}

// Lives lost to the clock over three seeds of three minutes each.
int livesLost(int pace, double scanStep) {
  int lost = 0;
  for (std::uint64_t seed = 1; seed <= 3; ++seed) {
    const Outcome o = playOneSwitch(pace, scanStep, seed);
    std::printf(
        "scan step %.2f s, pace %3d%%, seed %llu: %2d lives lost (%2d to the clock) in %3.0f s, "
        "score %d\n",
        scanStep, pace, (unsigned long long)seed, o.livesLost, o.lostToTheClock, o.played, o.score);
    lost += o.lostToTheClock;
  }
  return lost;
}

// With 1.5 s steps the clock takes every life at full pace (the turn is over before the scan
// comes round); half pace more than halves what it takes.
TEST(OneSwitch, HalfPaceSavesAScannedPlayerMostLivesTheClockTakes) {
  const int full = livesLost(100, 1.5);
  const int half = livesLost(50, 1.5);
  EXPECT_GE(full, 25);
  EXPECT_LT(2 * half, full);
}

// Every scan step and pace, and the same player choosing with the keys (step 0):
// build/ci/tests/one_switch_test --gtest_also_run_disabled_tests --gtest_filter='*EveryStep*'
TEST(OneSwitch, DISABLED_EveryStepAndPace) {
  for (double step : {0.0, 0.75, 1.0, 1.5}) {
    for (int pace : {100, 75, 50}) livesLost(pace, step);
  }
}

}  // namespace
}  // namespace wedgora
