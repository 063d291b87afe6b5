// The game's sounds, composed from a few notes each, and the events they sound.
#include "game/sounds.h"

#include <algorithm>
#include <cmath>

#include "game/captions.h"
#include "game/rules.h"
#include "game/wedgora.h"
#include "platform/platform.h"
#include "platform/sound_synth.h"

namespace wedgora {

namespace {

// Clip numbers. The six placements come first, by count; then the three warning ticks.
constexpr int kPlacedFirst = 0;  // counts 1..6
constexpr int kPieFullClip = 6;
constexpr int kOneColourClip = 7;
constexpr int kPowerEarnedClip = 8;
constexpr int kPowerStartedClip = 9;
constexpr int kPowerEndedClip = 10;
constexpr int kTickFirst = 11;  // the ticks 0, 1, 2 of warningTick
constexpr int kLifeLostClip = 14;
constexpr int kLevelUpClip = 15;
constexpr int kGameOverClip = 16;
constexpr int kGameStartedClip = 17;
constexpr int kClipCount = 18;

// Each clip's loudness over its length, in LUFS. Rewards (a full pie, one colour, a power
// earned, a level, a game started) sound at the target; placements, a power used and the
// penalties (a life lost, a power run out, the game's end) 1 LU below it; the warning ticks are
// meant to be heard under everything else, 8 LU below. At this target the clips peak between
// -17.5 and -6.9 dBFS, so the two, three or four sounds of one frame mix without the limiter
// acting (wedgora_sound shows each figure).
constexpr double kTarget = kLoudnessTarget;
constexpr double kReward = kTarget;
constexpr double kPlain = kTarget - 1.0;
constexpr double kPenalty = kTarget - 1.0;
constexpr double kTick = kTarget - 8.0;

Clip compose(int clip) {
  // Semitones from A4 of a major scale on C5, the game's key.
  constexpr double kC5 = 3, kE5 = 7, kG5 = 10, kC6 = 15, kE6 = 19, kG6 = 22;
  if (clip >= kPlacedFirst && clip < kPlacedFirst + 6) {
    // A pluck that climbs the pentatonic scale with the count that scored.
    constexpr double kSteps[6] = {0, 2, 4, 7, 9, 12};
    ClipBuilder s(0.09);
    const double hz = pitch(kC5 + kSteps[clip - kPlacedFirst]);
    s.note(0, 0.09, hz, Wave::kSquare, 0.6, 0.04);
    s.note(0, 0.09, hz * 2, Wave::kSine, 0.3, 0.03);
    return s.renderedAt(kPlain);
  }
  if (clip >= kTickFirst && clip < kTickFirst + 3) {
    // A soft wooden tick, higher as the turn runs out.
    ClipBuilder s(0.035);
    const double hz = 1200.0 * std::pow(1.12, clip - kTickFirst);
    s.note(0, 0.035, hz, Wave::kSine, 0.35, 0.008);
    s.note(0, 0.01, hz, Wave::kNoise, 0.05, 0.003);
    return s.renderedAt(kTick);
  }
  switch (clip) {
    case kPieFullClip: {  // a bright two-note chime
      ClipBuilder s(0.25);
      s.note(0, 0.12, pitch(kE5), Wave::kSine, 0.5, 0.08);
      s.note(0.07, 0.18, pitch(kC6), Wave::kSine, 0.5, 0.09);
      return s.renderedAt(kReward);
    }
    case kOneColourClip: {  // a quick major arpeggio landing on a held chord
      ClipBuilder s(0.42);
      const double notes[] = {kC5, kE5, kG5, kC6};
      for (int i = 0; i < 4; ++i) {
        s.note(0.05 * i, 0.42 - 0.05 * i, pitch(notes[i]), Wave::kSquare, 0.3, 0.18);
      }
      s.note(0.15, 0.27, pitch(kE6), Wave::kSine, 0.3, 0.15);
      return s.renderedAt(kReward);
    }
    case kPowerEarnedClip: {  // a rising sweep with a sparkle
      ClipBuilder s(0.3);
      s.note(0, 0.3, pitch(kC5), Wave::kSquare, 0.5, 0.3, 2.0);
      s.note(0.18, 0.12, pitch(kG6), Wave::kSine, 0.3, 0.05);
      return s.renderedAt(kReward);
    }
    case kPowerStartedClip: {  // a whoosh of noise under a fifth
      ClipBuilder s(0.3);
      s.note(0, 0.3, 1, Wave::kNoise, 0.25, 0.08);
      s.note(0, 0.3, pitch(kC5), Wave::kSquare, 0.35, 0.15);
      s.note(0, 0.3, pitch(kG5), Wave::kSquare, 0.35, 0.15);
      return s.renderedAt(kPlain);
    }
    case kPowerEndedClip: {  // the sweep of a power earned, falling
      ClipBuilder s(0.3);
      s.note(0, 0.3, pitch(kC6), Wave::kSquare, 0.5, 0.3, 0.5);
      return s.renderedAt(kPenalty);
    }
    case kLifeLostClip: {  // two low notes, a semitone down
      ClipBuilder s(0.34);
      s.note(0, 0.16, pitch(-9), Wave::kSquare, 0.6, 0.2);
      s.note(0.16, 0.18, pitch(-10), Wave::kSquare, 0.6, 0.12);
      return s.renderedAt(kPenalty);
    }
    case kLevelUpClip: {  // four rising notes
      ClipBuilder s(0.45);
      const double notes[] = {kC5, kE5, kG5, kC6};
      for (int i = 0; i < 4; ++i) {
        s.note(0.08 * i, 0.2, pitch(notes[i]), Wave::kSquare, 0.5, 0.12);
      }
      s.note(0.24, 0.21, pitch(kG6), Wave::kSine, 0.2, 0.1);
      return s.renderedAt(kReward);
    }
    case kGameOverClip: {  // three slow falling notes, the last held
      ClipBuilder s(0.75);
      s.note(0, 0.2, pitch(kG5 - 12), Wave::kSquare, 0.5, 0.2);
      s.note(0.2, 0.2, pitch(kE5 - 12), Wave::kSquare, 0.5, 0.2);
      s.note(0.4, 0.35, pitch(kC5 - 12), Wave::kSquare, 0.5, 0.3);
      s.note(0.4, 0.35, pitch(kC5 - 24), Wave::kSine, 0.4, 0.3);
      return s.renderedAt(kPenalty);
    }
    case kGameStartedClip: {  // three quick rising notes
      ClipBuilder s(0.3);
      const double notes[] = {kC5, kG5, kC6};
      for (int i = 0; i < 3; ++i) s.note(0.07 * i, 0.16, pitch(notes[i]), Wave::kSquare, 0.5, 0.1);
      return s.renderedAt(kReward);
    }
    default:
      return {};
  }
}

}  // namespace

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

std::vector<Clip> composeGameClips() {
  std::vector<Clip> all;
  all.reserve(kClipCount);
  for (int i = 0; i < kClipCount; ++i) all.push_back(compose(i));
  return all;
}

const std::vector<Clip>& gameClips() {
  static const std::vector<Clip> clips = composeGameClips();
  return clips;
}

int clipFor(Sound sound, int value) {
  switch (sound) {
    case Sound::kPlaced:
      return kPlacedFirst + std::clamp(value, 1, 6) - 1;
    case Sound::kPieFull:
      return kPieFullClip;
    case Sound::kPieOneColour:
      return kOneColourClip;
    case Sound::kPowerEarned:
      return kPowerEarnedClip;
    case Sound::kPowerStarted:
      return kPowerStartedClip;
    case Sound::kPowerEnded:
      return kPowerEndedClip;
    case Sound::kTurnEnding:
      // The rules announce only the ticks' own counts; any other sounds as the first tick.
      return kTickFirst + std::max(0, warningTick(value));
    case Sound::kLifeLost:
      return kLifeLostClip;
    case Sound::kLevelUp:
      return kLevelUpClip;
    case Sound::kGameOver:
      return kGameOverClip;
    case Sound::kGameStarted:
      return kGameStartedClip;
  }
  return -1;
}

Announce announcer(Platform& platform, const GameHooks& hooks) {
  return [&platform, &hooks](Sound sound, std::int32_t value) {
    if (hooks.onSound) hooks.onSound(sound, value);
    platform.playClip(clipFor(sound, value));
    // Everything heard is also seen, while the player has captions on.
    if (platform.captionsOn()) platform.showCaption(captionFor(sound, value));
  };
}

}  // namespace wedgora
