// The title, pause and game-over screens: each draws once, shows the page and waits.
#include "game/screens.h"

#include <array>
#include <string>

#include "draw/board.h"
#include "draw/palette.h"
#include "game/version.h"
#include "platform/font.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/runtime_error.h"
#include "ui/input_rules.h"
#include "ui/messbox.h"

namespace wedgora {

namespace {

using palette::kBackdropGrey;
using palette::kRed;
using palette::kYellow;

// How long the pause and game-over screens sleep between empty reads of the keyboard.
constexpr int kWaitSleepMs = 10;

// Three yellow lines centred on the page, from its middle row down, one line pitch apart.
void drawCentredLines(Platform& platform, const GameState& state,
                      const std::array<std::string, 3>& lines) {
  platform.setColour(kYellow, 0, kForegroundOnly);
  const double middle = state.screenWidth / 2.0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    checkText(platform.text(centredTextLeft(middle, line.size()),
                            roundHalfEven(state.screenHeight / 2.0 + double(kLinePitch * k)),
                            line));
  }
}

// The title box is filled anew on every visit, centred on the screen.
void fillTitleBox(GameState& state) {
  MessageBoxSpec& box = state.titleBox;
  box.width = 400;
  box.height = 300;
  box.x = roundHalfEven((state.screenWidth - box.width) / 2.0);
  box.y = roundHalfEven((state.screenHeight - box.height) / 2.0);
  auto& lines = box.lines;
  lines[0] = kGameName;
  lines[1] = kVersionLine;
  lines[2] = "The aim of this game is to fill the pies with ";
  lines[3] = "the coloured segment shown in the center. Once";
  lines[4] = "a pie is completed it is then cleared.";
  lines[5] = "";
  lines[6] = "The more of the same colour segments in a pie,";
  lines[7] = "the more points you get!";
  lines[8] = "";
  lines[9] = "Filling a pie in one colour gets you";
  lines[10] = "bonus points and an extra life. Complete";
  lines[11] = "a bonus pie in one colour and you can gain:";
  lines[12] = "";
  lines[13] = "* x2 - Double points for 25 second [X]";
  lines[14] = "* Clear - Clears the pies [C].";
  lines[15] = "* Freeze - Stops the timer for 25 seconds [Z]";
  lines[16] = "";
  // Lines 17 and 20 are never set: they stay empty, as the box never draws them.
  lines[18] = "Press Space or Click to start";
  lines[19] = "Press Q to Exit";
}

}  // namespace

void drawScoreLine(Platform& platform, const GameState& state, ShowLives showLives) {
  const double middle = state.screenWidth / 2.0;
  const bool lives = showLives == ShowLives::kYes;
  // A label at the top edge and its value one line under it, from the left edge, ending at
  // the right edge, or centred on the middle column.
  const auto atLeft = [](std::string_view) { return 0; };
  const auto atRight = [&state](std::string_view text) {
    return rightAlignedTextLeft(state.screenWidth, text.size());
  };
  const auto centred = [middle](std::string_view text) {
    return centredTextLeft(middle, text.size());
  };
  const auto entry = [&platform](auto place, std::string_view label, const std::string& value) {
    platform.setColour(kRed, 0, kForegroundOnly);
    checkText(platform.text(place(label), 0, label));
    platform.setColour(kYellow, 0, kForegroundOnly);
    checkText(platform.text(place(value), kScoreValueRow, value));
  };
  entry(atLeft, "Score", std::to_string(state.score));
  entry(atRight, "Hi Score", std::to_string(state.hiScore));
  if (lives) entry(centred, "Lives", std::to_string(state.lives));
}

std::int32_t titleScreen(Platform& platform, GameState& state) {
  CLR(platform, state.screenWidth, state.screenHeight);

  // The scores as during play, without the lives: after a game, that game's score and the best.
  drawScoreLine(platform, state, ShowLives::kNo);

  fillTitleBox(state);
  return MESSBOX(platform, state.titleBox);
}

void pauseScreen(Platform& platform, GameState& state) {
  // Keys typed before the pause came up do not end it.
  drainKeys(platform);

  // The grey panel leaves the score line and the bottom band in view.
  const BoxPlace& panel = state.layout.panel;
  platform.setColour(kBackdropGrey, 0, kForegroundOnly);
  platform.box(panel.left, panel.top, panel.right, panel.bottom, true);
  drawCentredLines(platform, state,
                   {"Wedgora is Paused", "Score: " + std::to_string(state.score),
                    "Press any key to return to the game!"});
  platform.copyPage();

  // Any key resumes and is dropped. The sleep between empty reads keeps a long pause from
  // keeping a processor core busy; a key still ends the pause within 10 ms.
  while (platform.readKey().empty()) platform.sleepMs(kWaitSleepMs);
}

void gameOverScreen(Platform& platform, GameState& state, const Announce& announce) {
  // The last frame is already on view; dim it, then write over it at full brightness.
  SCREENDIM(platform, state.screenWidth, state.screenHeight, 4);
  if (state.score > state.hiScore) {
    state.hiScore = state.score;
    // The layer keeps it for the next run, when the player asked it to.
    platform.offerKeptValue(state.hiScore);
  }
  drawCentredLines(
      platform, state,
      {"Game Over", "Score: " + std::to_string(state.score), "Press Space to continue"});
  platform.copyPage();
  if (announce) announce(Sound::kGameOver, state.score);

  // A Space typed in the last moments of play must not skip this screen.
  drainKeys(platform);
  state.escHeld = false;
  bool carryOn = false;
  while (!carryOn) {
    // Taken as read: only a plain Space continues, every other key is read and ignored.
    state.lastKey = platform.readKey();
    if (escReleased(platform, state.escHeld)) carryOn = true;
    if (state.lastKey == " ") carryOn = true;
    platform.sleepMs(kWaitSleepMs);
  }
}

}  // namespace wedgora
