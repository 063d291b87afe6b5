// The sounds the game announces: what happened, as plain values. The layer turns them into
// audio (or, on the headless backend, into a record for the tests); the game knows nothing of
// samples or devices.
#pragma once

#include <cstdint>

namespace wedgora {

// Each event comes with one integer value; its meaning is given per event.
enum class Sound : std::uint8_t {
  kGameStarted,   // a game started from the title; value 0
  kPlaced,        // a segment placed; value: how many segments of its colour the pie holds now
  kPieFull,       // a full pie scored and emptied; value: the pie, 1..6
  kPieOneColour,  // a full pie in one colour; value: the pie, 1..6
  kPowerEarned,   // a power became available; value: its pie (1 Clear, 4 Freeze, 5 x2)
  kPowerStarted,  // a power was used; value: its pie
  kPowerEnded,    // a running power ran out; value: its pie
  kTurnEnding,    // the turn is about to run out; value: the frames left (30, 20 or 10)
  kLifeLost,      // the turn ran out; value: the lives left
  kLevelUp,       // the level rose; value: the new level
  kGameOver,      // the game ended; value: the score
};

inline constexpr int kSoundKinds = int(Sound::kGameOver) + 1;

// The event's name in code, for test messages ("kPlaced").
const char* soundName(Sound sound);

}  // namespace wedgora
