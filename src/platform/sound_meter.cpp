// True peak and loudness.
#include "platform/sound_meter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace wedgora {

double decibels(double magnitude) {
  return magnitude > 0.0 ? 20.0 * std::log10(magnitude) : -std::numeric_limits<double>::infinity();
}

TruePeakMeter::TruePeakMeter() {
  // Point p lies p/4 of a sample after the sample kDelay before the newest, between the
  // history's samples; a Hann-windowed sinc weighs them, each phase scaled to a gain of 1.
  for (int p = 0; p < 4; ++p) {
    double sum = 0.0;
    for (int k = 0; k < kTaps; ++k) {
      // Tap k multiplies the sample k steps before the newest.
      const double x = double(k - kDelay) + p / 4.0;
      const double sinc = x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
      const double window = 0.5 * (1.0 + std::cos(std::numbers::pi * x / (kTaps / 2.0 + 1.0)));
      phases_[std::size_t(p)][std::size_t(k)] = sinc * window;
      sum += sinc * window;
    }
    for (double& h : phases_[std::size_t(p)]) h /= sum;
  }
}

double TruePeakMeter::push(double sample) {
  next_ = (next_ + 1) % kTaps;
  history_[std::size_t(next_)] = sample;
  // Point 0 is the sample kDelay before the newest itself.
  double highest = std::abs(history_[std::size_t((next_ + kTaps - kDelay) % kTaps)]);
  for (std::size_t p = 1; p < phases_.size(); ++p) {
    const auto& taps = phases_[p];
    double y = 0.0;
    int i = next_;
    for (int k = 0; k < kTaps; ++k) {
      y += taps[std::size_t(k)] * history_[std::size_t(i)];
      i = i == 0 ? kTaps - 1 : i - 1;
    }
    highest = std::max(highest, std::abs(y));
  }
  return highest;
}

void TruePeakMeter::reset() {
  history_.fill(0.0);
  next_ = 0;
}

double truePeak(const std::vector<double>& samples) {
  TruePeakMeter meter;
  double highest = 0.0;
  for (double s : samples) highest = std::max(highest, meter.push(s));
  for (int i = 0; i < TruePeakMeter::kTaps; ++i) highest = std::max(highest, meter.push(0.0));
  // The samples themselves are points of the signal too.
  return std::max(highest, samplePeak(samples));
}

double samplePeak(const std::vector<double>& samples) {
  double highest = 0.0;
  for (double s : samples) highest = std::max(highest, std::abs(s));
  return highest;
}

namespace {

// One biquad section of the K-weighting, direct form I, with its coefficients for 48 kHz.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double operator()(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

double blockLoudness(double meanSquare) {
  return -0.691 + 10.0 * std::log10(meanSquare);
}

}  // namespace

double loudness(const std::vector<double>& samples) {
  static_assert(SoundBank::kSampleRate == 48000, "the K-weighting below is for 48 kHz");
  Biquad shelf{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
               0.73248077421585};
  Biquad highPass{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
  std::vector<double> squared(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double k = highPass(shelf(samples[i]));
    squared[i] = k * k;
  }
  constexpr std::size_t kBlock = SoundBank::kSampleRate * 4 / 10;  // 400 ms
  constexpr std::size_t kStep = kBlock / 4;
  std::vector<double> blocks;  // mean squares
  if (squared.empty()) return -std::numeric_limits<double>::infinity();
  const std::size_t block = std::min(kBlock, squared.size());
  for (std::size_t start = 0; start + block <= squared.size(); start += kStep) {
    double sum = 0.0;
    for (std::size_t i = start; i < start + block; ++i) sum += squared[i];
    blocks.push_back(sum / double(block));
    if (block < kBlock) break;
  }
  auto gatedMean = [&blocks](double gate) {
    double sum = 0.0;
    int count = 0;
    for (double z : blocks) {
      if (z > 0.0 && blockLoudness(z) > gate) sum += z, ++count;
    }
    return count > 0 ? sum / count : 0.0;
  };
  const double absolute = gatedMean(-70.0);
  if (absolute <= 0.0) return -std::numeric_limits<double>::infinity();
  const double relative = gatedMean(blockLoudness(absolute) - 10.0);
  return blockLoudness(relative);
}

std::vector<double> fullScale(const Clip& clip) {
  std::vector<double> out(clip.size());
  for (std::size_t i = 0; i < clip.size(); ++i) out[i] = clip[i] / 32768.0;
  return out;
}

}  // namespace wedgora
