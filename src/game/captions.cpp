// The captions of the game's sound events.
#include "game/captions.h"

#include "game/rules.h"

namespace wedgora {

namespace {

// The power a pie grants, by its button's name.
std::string powerName(std::int32_t pie) {
  // Any other pie number falls through to the plain "Power", so a power caption never comes out
  // empty or blank-led even for a pie that grants nothing.
  if (pie == kClearPie) return "Clear";
  if (pie == kFreezePie) return "Freeze";
  if (pie == kDoublePie) return "x2";
  return "Power";
}

}  // namespace

// What `value` means depends on the event: the count of alike segments for kPlaced, the pie number
// for the three power events, the new level for kLevelUp; the other events ignore it.
std::string captionFor(Sound sound, std::int32_t value) {
  switch (sound) {
    case Sound::kGameStarted:
      return "Game started";
    case Sound::kPlaced:
      return "Placed: " + std::to_string(value) + " alike";
    case Sound::kPieFull:
      return "Pie full";
    case Sound::kPieOneColour:
      return "One colour: +1 life";
    case Sound::kPowerEarned:
      return powerName(value) + " ready";
    case Sound::kPowerStarted:
      // Clear acts at once and has no running state, so it reads "Clear used", while Freeze and x2
      // run on and read "Freeze on" and "x2 on".
      return powerName(value) + (value == kClearPie ? " used" : " on");
    case Sound::kPowerEnded:
      return powerName(value) + " ended";
    case Sound::kTurnEnding:
      return "Turn ending";
    case Sound::kLifeLost:
      return "Life lost";
    case Sound::kLevelUp:
      return "Level " + std::to_string(value);
    case Sound::kGameOver:
      return "Game over";
  }
  // Reached only for a Sound outside the listed cases, which gets an empty caption.
  return {};
}

}  // namespace wedgora
