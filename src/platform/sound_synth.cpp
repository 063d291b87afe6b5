// The synthesiser's notes and waves.
#include "platform/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/sound_meter.h"

namespace wedgora {

namespace {

constexpr double kRate = SoundBank::kSampleRate;

// sin(2 pi phase) for phase in [0, 1), from a table: exact enough for sound, and a few dozen
// clips render in a few milliseconds.
double sine(double phase) {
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

}  // namespace

double pitch(double semitones) {
  return 440.0 * std::pow(2.0, semitones / 12.0);
}

ClipBuilder::ClipBuilder(double seconds) : samples_(std::size_t(seconds * kRate), 0.0) {}

void ClipBuilder::note(double start, double length, double hz, Wave wave, double amplitude,
                       double decay, double glide) {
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
    samples_[first + i] += amplitude * envelope * waveAt(wave, phase);
  }
}

Clip ClipBuilder::rendered(double peak) const {
  double highest = 0.0;
  for (double s : samples_) highest = std::max(highest, std::abs(s));
  const double scale = highest > 0.0 ? peak * 32767.0 / highest : 0.0;
  Clip out(samples_.size());
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    out[i] = std::int16_t(std::lround(std::clamp(samples_[i] * scale, -32768.0, 32767.0)));
  }
  return out;
}

Clip ClipBuilder::renderedAt(double lufs) const {
  const double measured = loudness(samples_);
  if (!std::isfinite(measured)) return Clip(samples_.size(), 0);
  // loudness() reads the samples as shares of full scale, which rendered() takes 32767 to be.
  const double scale = std::pow(10.0, (lufs - measured) / 20.0) * 32768.0 / 32767.0;
  double highest = 0.0;
  for (double s : samples_) highest = std::max(highest, std::abs(s));
  return rendered(highest * scale);
}

double ClipBuilder::waveAt(Wave wave, double phase) {
  switch (wave) {
    case Wave::kSine:
      return sine(phase);
    case Wave::kSquare: {
      // The first four odd harmonics of a square: hollow and bright, without the aliasing of a
      // sharp-edged one.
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

}  // namespace wedgora
