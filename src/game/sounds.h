// The game's sounds: the events the game announces, as plain values, and the clips that sound
// them. The game composes its clips once and hands them to the layer at start-up; the layer
// plays them by number and knows nothing of what they mean.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/sound.h"

namespace wedgora {

class Platform;
struct GameHooks;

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

// Where the game announces what happened; the rules' own tests may leave it empty.
using Announce = std::function<void(Sound, std::int32_t)>;

// The loudness the game's sounds are set to, in LUFS over each clip; see sounds.cpp for the
// few that sit below it.
inline constexpr double kLoudnessTarget = -19.0;

// The game's clips, numbered as clipFor numbers them: composed afresh (a few milliseconds), and
// composed once per process and then shared.
std::vector<Clip> composeGameClips();
const std::vector<Clip>& gameClips();

// The clip that sounds an event: placements rise in pitch with their count (1..6, clamped),
// the warning ticks with the turn's last frames; every event has one.
int clipFor(Sound sound, int value);

// The announcer of play: each event is shown to the hooks' observer and played by the layer,
// which also shows its caption while captions are on.
Announce announcer(Platform& platform, const GameHooks& hooks);

}  // namespace wedgora
