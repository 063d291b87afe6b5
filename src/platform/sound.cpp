// Names of the sound events.
#include "platform/sound.h"

namespace wedgora {

const char* soundName(Sound sound) {
  switch (sound) {
    case Sound::kGameStarted:
      return "kGameStarted";
    case Sound::kPlaced:
      return "kPlaced";
    case Sound::kPieFull:
      return "kPieFull";
    case Sound::kPieOneColour:
      return "kPieOneColour";
    case Sound::kPowerEarned:
      return "kPowerEarned";
    case Sound::kPowerStarted:
      return "kPowerStarted";
    case Sound::kPowerEnded:
      return "kPowerEnded";
    case Sound::kTurnEnding:
      return "kTurnEnding";
    case Sound::kLifeLost:
      return "kLifeLost";
    case Sound::kLevelUp:
      return "kLevelUp";
    case Sound::kGameOver:
      return "kGameOver";
  }
  return "?";
}

}  // namespace wedgora
