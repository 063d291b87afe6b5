// The sound measures: the true peak finds the peaks between samples, and the loudness reads a
// calibration tone as ITU-R BS.1770 does and gates out silence.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/sound.h"
#include "platform/sound_meter.h"

namespace wedgora {
namespace {

std::vector<double> tone(double hz, double amplitude, double seconds, double phase = 0.0) {
  std::vector<double> out(std::size_t(seconds * SoundBank::kSampleRate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = amplitude *
             std::sin(2.0 * std::numbers::pi * hz * double(i) / SoundBank::kSampleRate + phase);
  }
  return out;
}

TEST(SoundMeter, TheTruePeakLiesBetweenTheSamples) {
  // A quarter of the sample rate, sampled 45 degrees off its peaks: every sample is at 0.707.
  const auto between = tone(12000.0, 1.0, 0.1, std::numbers::pi / 4);
  EXPECT_NEAR(decibels(samplePeak(between)), -3.01, 0.01);
  EXPECT_NEAR(decibels(truePeak(between)), 0.0, 0.2);
  // A low tone's true peak is its sample peak.
  const auto low = tone(440.0, 0.5, 0.1);
  EXPECT_NEAR(decibels(truePeak(low)), decibels(samplePeak(low)), 0.01);
}

TEST(SoundMeter, LoudnessReadsTheCalibrationToneAndGatesSilence) {
  // A 997 Hz tone at -20 dBFS reads -23 LUFS: 0 dBFS reads -3.01.
  const auto calibration = tone(997.0, 0.1, 2.0);
  EXPECT_NEAR(loudness(calibration), -23.0, 0.1);
  // Silence around it is gated out (ungated, 3 s of it around 4 s of tone would read 2.4 LU
  // lower); only the blocks that straddle the edges pull it down a little.
  const auto longer = tone(997.0, 0.1, 4.0);
  std::vector<double> padded(std::size_t(2 * SoundBank::kSampleRate), 0.0);
  padded.insert(padded.end(), longer.begin(), longer.end());
  padded.resize(padded.size() + std::size_t(1 * SoundBank::kSampleRate), 0.0);
  EXPECT_NEAR(loudness(padded), -23.0, 0.4);
  // A clip shorter than a block is one block of its own length.
  EXPECT_NEAR(loudness(tone(997.0, 0.1, 0.1)), -23.0, 0.1);
  EXPECT_TRUE(std::isinf(loudness(std::vector<double>(48000, 0.0))));
  EXPECT_TRUE(std::isinf(loudness({})));
}

}  // namespace
}  // namespace wedgora
