// The game's sounds, rendered from a few notes each.
#include "platform/sound_bank.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wedgora {

namespace {

// Clip numbers. The six placements come first, by count; then the three ticks.
constexpr int kPlacedFirst = 0;  // counts 1..6
constexpr int kPieFullClip = 6;
constexpr int kOneColourClip = 7;
constexpr int kPowerEarnedClip = 8;
constexpr int kPowerStartedClip = 9;
constexpr int kPowerEndedClip = 10;
constexpr int kTickFirst = 11;  // 30, 20, 10 frames left
constexpr int kLifeLostClip = 14;
constexpr int kLevelUpClip = 15;
constexpr int kGameOverClip = 16;
constexpr int kGameStartedClip = 17;
constexpr int kClipCount = 18;

enum class Wave { kSine, kSquare, kNoise };

// The frequency of a note, in semitones from A4 (440 Hz).
double pitch(double semitones) {
  return 440.0 * std::pow(2.0, semitones / 12.0);
}

// A clip under construction: notes are added into a buffer of doubles, then scaled to the
// clip's peak and rounded to 16 bits.
class Score {
 public:
  explicit Score(double seconds) : samples_(std::size_t(seconds * SoundBank::kSampleRate), 0.0) {}

  // One note: `start` and `length` in seconds, a 4 ms attack, then an exponential decay that
  // `decay` sets (the seconds to fall to a third), and a 10 ms fade at its end so it never
  // clicks. `glide` bends the pitch linearly to this many times the start frequency.
  void note(double start, double length, double hz, Wave wave, double level, double decay,
            double glide = 1.0) {
    constexpr double kRate = SoundBank::kSampleRate;
    const std::size_t first = std::size_t(start * kRate);
    const std::size_t count = std::size_t(length * kRate);
    double phase = 0.0;
    const double fall = std::exp(-1.0 / (decay * kRate));  // the decay, per sample
    double decayed = 1.0;
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
      const double t = double(i) / kRate;
      const double attack = std::min(1.0, t / 0.004);
      const double fade = std::min(1.0, (length - t) / 0.010);
      const double envelope = attack * fade * decayed;
      decayed *= fall;
      const double f = hz * (1.0 + (glide - 1.0) * t / length);
      phase += f / kRate;
      phase -= std::floor(phase);
      samples_[first + i] += level * envelope * waveAt(wave, phase);
    }
  }

  // `loudness` is the share of the clips' common peak that this one reaches.
  std::vector<std::int16_t> rendered(double loudness = 1.0) const {
    double peak = 0.0;
    for (double s : samples_) peak = std::max(peak, std::abs(s));
    const double scale = peak > 0.0 ? loudness * SoundBank::kClipPeak * 32767.0 / peak : 0.0;
    std::vector<std::int16_t> out(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i) {
      out[i] = std::int16_t(std::lround(samples_[i] * scale));
    }
    return out;
  }

 private:
  // sin(2 pi phase) for phase in [0, 1), from a table: exact enough for sound, and the whole
  // bank renders in a few milliseconds.
  static double sine(double phase) {
    static constexpr int kSize = 4096;
    static const std::vector<double> table = [] {
      std::vector<double> t(kSize + 1);
      for (int i = 0; i <= kSize; ++i) t[i] = std::sin(2.0 * std::numbers::pi * i / kSize);
      return t;
    }();
    const double x = phase * kSize;
    const int i = int(x);
    return table[i] + (table[i + 1] - table[i]) * (x - i);
  }

  double waveAt(Wave wave, double phase) {
    switch (wave) {
      case Wave::kSine:
        return sine(phase);
      case Wave::kSquare: {
        // The first four odd harmonics of a square: hollow and bright, without the aliasing
        // of a sharp-edged one.
        double sum = 0.0;
        for (int k = 1; k <= 7; k += 2) {
          const double p = k * phase;
          sum += sine(p - std::floor(p)) / k;
        }
        return sum;
      }
      case Wave::kNoise:
        // A small xorshift: the same noise on every run.
        noise_ ^= noise_ << 13;
        noise_ ^= noise_ >> 17;
        noise_ ^= noise_ << 5;
        return double(noise_) / 2147483648.0 - 1.0;
    }
    return 0.0;
  }

  std::vector<double> samples_;
  std::uint32_t noise_ = 2463534242u;
};

std::vector<std::int16_t> render(int clip) {
  // Semitones from A4 of a major scale on C5, the game's key.
  constexpr double kC5 = 3, kE5 = 7, kG5 = 10, kC6 = 15, kE6 = 19, kG6 = 22;
  if (clip >= kPlacedFirst && clip < kPlacedFirst + 6) {
    // A pluck that climbs the pentatonic scale with the count that scored.
    constexpr double kSteps[6] = {0, 2, 4, 7, 9, 12};
    Score s(0.09);
    const double hz = pitch(kC5 + kSteps[clip - kPlacedFirst]);
    s.note(0, 0.09, hz, Wave::kSquare, 0.6, 0.04);
    s.note(0, 0.09, hz * 2, Wave::kSine, 0.3, 0.03);
    return s.rendered();
  }
  if (clip >= kTickFirst && clip < kTickFirst + 3) {
    // A soft wooden tick, higher as the turn runs out.
    Score s(0.035);
    const double hz = 1200.0 * std::pow(1.12, clip - kTickFirst);
    s.note(0, 0.035, hz, Wave::kSine, 0.35, 0.008);
    s.note(0, 0.01, hz, Wave::kNoise, 0.05, 0.003);
    return s.rendered(0.4);
  }
  switch (clip) {
    case kPieFullClip: {  // a bright two-note chime
      Score s(0.25);
      s.note(0, 0.12, pitch(kE5), Wave::kSine, 0.5, 0.08);
      s.note(0.07, 0.18, pitch(kC6), Wave::kSine, 0.5, 0.09);
      return s.rendered();
    }
    case kOneColourClip: {  // a quick major arpeggio landing on a held chord
      Score s(0.42);
      const double notes[] = {kC5, kE5, kG5, kC6};
      for (int i = 0; i < 4; ++i) {
        s.note(0.05 * i, 0.42 - 0.05 * i, pitch(notes[i]), Wave::kSquare, 0.3, 0.18);
      }
      s.note(0.15, 0.27, pitch(kE6), Wave::kSine, 0.3, 0.15);
      return s.rendered();
    }
    case kPowerEarnedClip: {  // a rising sweep with a sparkle
      Score s(0.3);
      s.note(0, 0.3, pitch(kC5), Wave::kSquare, 0.5, 0.3, 2.0);
      s.note(0.18, 0.12, pitch(kG6), Wave::kSine, 0.3, 0.05);
      return s.rendered();
    }
    case kPowerStartedClip: {  // a whoosh of noise under a fifth
      Score s(0.3);
      s.note(0, 0.3, 1, Wave::kNoise, 0.25, 0.08);
      s.note(0, 0.3, pitch(kC5), Wave::kSquare, 0.35, 0.15);
      s.note(0, 0.3, pitch(kG5), Wave::kSquare, 0.35, 0.15);
      return s.rendered();
    }
    case kPowerEndedClip: {  // the sweep of a power earned, falling
      Score s(0.3);
      s.note(0, 0.3, pitch(kC6), Wave::kSquare, 0.5, 0.3, 0.5);
      return s.rendered();
    }
    case kLifeLostClip: {  // two low notes, a semitone down
      Score s(0.34);
      s.note(0, 0.16, pitch(-9), Wave::kSquare, 0.6, 0.2);
      s.note(0.16, 0.18, pitch(-10), Wave::kSquare, 0.6, 0.12);
      return s.rendered();
    }
    case kLevelUpClip: {  // four rising notes
      Score s(0.45);
      const double notes[] = {kC5, kE5, kG5, kC6};
      for (int i = 0; i < 4; ++i) {
        s.note(0.08 * i, 0.2, pitch(notes[i]), Wave::kSquare, 0.5, 0.12);
      }
      s.note(0.24, 0.21, pitch(kG6), Wave::kSine, 0.2, 0.1);
      return s.rendered();
    }
    case kGameOverClip: {  // three slow falling notes, the last held
      Score s(0.75);
      s.note(0, 0.2, pitch(kG5 - 12), Wave::kSquare, 0.5, 0.2);
      s.note(0.2, 0.2, pitch(kE5 - 12), Wave::kSquare, 0.5, 0.2);
      s.note(0.4, 0.35, pitch(kC5 - 12), Wave::kSquare, 0.5, 0.3);
      s.note(0.4, 0.35, pitch(kC5 - 24), Wave::kSine, 0.4, 0.3);
      return s.rendered();
    }
    case kGameStartedClip: {  // three quick rising notes
      Score s(0.3);
      const double notes[] = {kC5, kG5, kC6};
      for (int i = 0; i < 3; ++i) s.note(0.07 * i, 0.16, pitch(notes[i]), Wave::kSquare, 0.5, 0.1);
      return s.rendered();
    }
    default:
      return {};
  }
}

}  // namespace

SoundBank::SoundBank() {
  clips_.reserve(kClipCount);
  for (int i = 0; i < kClipCount; ++i) clips_.push_back(render(i));
}

std::size_t SoundBank::bytes() const {
  std::size_t total = 0;
  for (const auto& c : clips_) total += c.size() * sizeof(std::int16_t);
  return total;
}

int SoundBank::clipFor(Sound sound, int value) {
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
      return value <= 10 ? kTickFirst + 2 : value <= 20 ? kTickFirst + 1 : kTickFirst;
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

}  // namespace wedgora
