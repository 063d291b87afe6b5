// Measures of sound that the mixer's limiter, the clips' levels and the sound tool share: the
// true peak (the largest magnitude of the signal between its samples, found on a 4x oversampled
// copy) and the loudness (ITU-R BS.1770: K-weighted, gated, integrated). Samples are in units of
// full scale: 1.0 is the largest 16-bit sample, 32768.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/sound.h"

namespace wedgora {

// Decibels of a magnitude against full scale (dBFS, or dBTP for a true peak); -inf for 0.
double decibels(double magnitude);

// Finds the true peak of a stream: each sample fed in yields the largest magnitude among four
// points between samples, interpolated by a windowed-sinc filter. The points trail the input by
// kDelay samples.
class TruePeakMeter {
 public:
  static constexpr int kTaps = 16;  // per interpolated point
  static constexpr int kDelay = kTaps / 2;

  TruePeakMeter();
  double push(double sample);
  void reset();

 private:
  std::array<std::array<double, kTaps>, 4> phases_{};
  std::array<double, kTaps> history_{};
  int next_ = 0;
};

// The true peak of a whole signal, in units of full scale.
double truePeak(const std::vector<double>& samples);
// The largest sample magnitude.
double samplePeak(const std::vector<double>& samples);
// The gated integrated loudness at 48 kHz, in LUFS: 400 ms blocks overlapping by 75 %, the
// absolute gate at -70 LUFS and the relative gate 10 LU below the blocks that pass it. A signal
// shorter than one block is measured as one block of its own length. -inf for silence.
double loudness(const std::vector<double>& samples);

// A clip in units of full scale.
std::vector<double> fullScale(const Clip& clip);

}  // namespace wedgora
