// The main program: start-up, then title, game and game over, over and over until quit.
#include "game/wedgora.h"

#include <string>

#include "draw/board.h"
#include "draw/looks.h"
#include "game/frame.h"
#include "game/help.h"
#include "game/rules.h"
#include "game/screens.h"
#include "game/state.h"
#include "game/version.h"
#include "platform/platform.h"
#include "platform/runtime_error.h"

namespace wedgora {

namespace {

// Seeds the random numbers, hands the colour-vision aid the board's looks, names and opens the
// window with its two pages, and lays the board out from the size the screen reports.
void startUp(Platform& platform, GameState& state) {
  platform.seedRandom(platform.timer());
  platform.setColourAidLooks(colourAidLooks());
  platform.setWindowTitle(std::string(kGameName) + " " + kVersionLine + " - " + kWebAddress);
  platform.loadClips(gameClips());
  platform.setHelpPages(helpPages());
  if (platform.openGameScreen() != 0) runtimeError(kIllegalFunctionCall);
  // Every frame is drawn on page 1 and copied to page 0, so no half-drawn frame is ever seen.
  platform.setWorkPage(1);
  platform.setVisiblePage(0);
  const ScreenInfo screen = platform.queryScreen();
  state.screenWidth = screen.width;
  state.screenHeight = screen.height;
  layOutBoard(state);
  // The best score a run starts with: 0, or what the layer kept of the last run's when the
  // player asked it to keep it.
  state.hiScore = platform.keptValue();
  // Where a keyboard, a gamepad or one switch can press, for players without a pointer.
  platform.setTargets(clickTargets(state));
}

}  // namespace

int runWedgora(Platform& platform, const GameHooks& hooks) {
  GameState state;
  startUp(platform, state);
  const RandomDraw random = [&platform] { return platform.random(); };
  const Announce announce = announcer(platform, hooks);
  for (;;) {
    if (titleScreen(platform, state) == kAnswerQuit) break;
    newGameReset(state, random);
    announce(Sound::kGameStarted, 0);
    if (hooks.onNewGame) hooks.onNewGame(state);
    playGame(platform, state, hooks, random);
    gameOverScreen(platform, state, announce);
  }
  platform.closeScreen();
  return 0;
}

}  // namespace wedgora
