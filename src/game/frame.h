// The frame loop: one game, frame after frame.
#pragma once

#include "game/rules.h"
#include "game/state.h"
#include "game/wedgora.h"

namespace wedgora {

class Platform;

// Plays one game, frame after frame, until "q" is read or the lives are gone.
void playGame(Platform& platform, GameState& state, const GameHooks& hooks,
              const RandomDraw& random);

// One frame of play. Returns true while the game goes on.
bool runFrame(Platform& platform, GameState& state, const GameHooks& hooks,
              const RandomDraw& random);

}  // namespace wedgora
