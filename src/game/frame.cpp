// The frame loop: one pass per frame redraws the board, runs the turn and the rules, reads the
// mouse and one key, shows the page and waits out the rest of the frame.
#include <string>

#include "game/frame.h"

#include "draw/board.h"
#include "game/screens.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/runtime_error.h"
#include "ui/box.h"
#include "ui/input_rules.h"

namespace wedgora {

namespace {

// Step 13: the three bonus buttons. A click on an available one stands for its key and
// replaces whatever key this frame read. The layer learns which buttons are lit, for the one
// switch's scan.
void pressBonusButtons(Platform& platform, GameState& state) {
  const auto press = [&](const ButtonPlace& at, const char* caption, std::int32_t power,
                         std::int32_t frames, const char* key) {
    if (BOX(platform, at.x, at.y, at.width, at.height, caption, power, frames) == 1) {
      state.lastKey = key;
    }
  };
  const BoardLayout& layout = state.layout;
  platform.setTargetLit(kFirstButtonTarget, state.clearState == kPowerAvailable);
  platform.setTargetLit(kFirstButtonTarget + 1, state.freezeState == kPowerAvailable);
  platform.setTargetLit(kFirstButtonTarget + 2, state.doubleState == kPowerAvailable);
  press(layout.clearButton, "Clear [C]", state.clearState, 0, "c");
  press(layout.freezeButton, "Freeze [Z]", state.freezeState, state.freezeFrames, "z");
  press(layout.doubleButton, "x2 [X]", state.doubleState, state.doubleFrames, "x");
}

// Step 18: "p" or Space pauses, and so does the player looking away (the window lost the
// focus, or was minimised or hidden), exactly as if "p" had been read. Looking away while the
// pause screen waits is forgotten with it: coming back does not pause again.
void pauseWhenAsked(Platform& platform, GameState& state) {
  const bool lookedAway = platform.playerLookedAway();
  if (state.lastKey == "p" || state.lastKey == " " || lookedAway) {
    pauseScreen(platform, state);
    platform.playerLookedAway();
  }
}

// Step 19: Esc ends the game when it is let go, not when it goes down.
void watchEsc(Platform& platform, GameState& state) {
  if (escReleased(platform, state.escHeld)) state.lives = 0;
}

// Step 21: at most 30 frames a second, measured from the top of the frame. A late frame does
// not sleep, and later frames do not make up for it.
void waitForNextFrame(Platform& platform, const GameState& state) {
  const double due = state.frameStart + state.framePeriod;
  if (platform.timer() < due) {
    const double now = platform.timer();
    platform.sleepMs(roundHalfEven((due - now) * 1000));
  }
}

}  // namespace

bool runFrame(Platform& platform, GameState& state, const GameHooks& hooks,
              const RandomDraw& random) {
  const Announce announce = announcer(platform, hooks);
  state.frameStart = platform.timer();
  CLR(platform, state.screenWidth, state.screenHeight);
  runTurnTimer(state, random, announce);

  CIRC(platform, state.centreX, kCentreY, kPieRadius);
  SHOWSEG(platform, state.centreX, kCentreY, state.nextSlot, state.nextColour);

  latchMouseButtons(state, platform.pollMouse().buttons);
  // Each pie is drawn before any placement is applied, so a placed segment shows from the next
  // frame on. The click stays pending through all six pies, with the new segment in force.
  for (int i = 1; i <= 6; ++i) {
    if (CHKZONE(platform, state.pies[i], state.clickPending) == 1) {
      placeSegment(state, i, random, announce);
    }
  }
  state.clickPending = 0;

  completePies(state, announce);
  raiseLevel(state, announce);
  widenColours(state);

  // One key per frame, so keys typed quickly are taken in order, one frame each.
  state.lastKey = lowerCase(platform.readKey());
  pressBonusButtons(platform, state);
  activateBonus(state, announce);
  runBonusTimers(state, announce);

  GAUGE(platform, state.centreX, kCentreY, state.countdown, state.turnFrames);
  drawScoreLine(platform, state, ShowLives::kYes);

  pauseWhenAsked(platform, state);
  watchEsc(platform, state);

  platform.copyPage();
  if (hooks.onFrame) hooks.onFrame(state);
  waitForNextFrame(platform, state);

  return state.lastKey != "q" && state.lives > 0;
}

void playGame(Platform& platform, GameState& state, const GameHooks& hooks,
              const RandomDraw& random) {
  // Looking away on the title or the game-over screen before it is no reason to pause.
  platform.playerLookedAway();
  while (runFrame(platform, state, hooks, random)) {
  }
}

}  // namespace wedgora
