// The main program's screens: the title, the pause and the game over, and the score line that
// play and the title share.
#pragma once

#include <cstdint>

#include "game/sounds.h"
#include "game/state.h"

namespace wedgora {

class Platform;

// The score line along the top edge: labels in red, values in yellow under them, the best score
// ending at the right edge and, during play, the lives centred under the middle column.
enum class ShowLives { kNo, kYes };
void drawScoreLine(Platform& platform, const GameState& state, ShowLives showLives);

// Shows the backdrop, the scores and the title box with the rules; returns the box's answer,
// 1 to start a game or 2 to quit.
std::int32_t titleScreen(Platform& platform, GameState& state);

// Covers the board with the pause message and waits for any key, which it drops.
void pauseScreen(Platform& platform, GameState& state);

// Dims the last frame, keeps the best score, announces the end, and waits for Space or an Esc
// release.
void gameOverScreen(Platform& platform, GameState& state, const Announce& announce = {});

}  // namespace wedgora
