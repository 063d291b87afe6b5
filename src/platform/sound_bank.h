// The game's sounds as sample data, synthesised once at start-up: short tones and chords made
// of sine, square and noise with simple envelopes. Nothing is read from files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sound.h"

namespace wedgora {

class SoundBank {
 public:
  static constexpr int kSampleRate = 48000;  // mono, 16-bit
  // Every clip peaks at this share of full scale, so that a few at once rarely need the
  // mixer's limiter.
  static constexpr double kClipPeak = 0.5;

  SoundBank();  // renders every clip, a few milliseconds of work

  int clipCount() const { return int(clips_.size()); }
  const std::vector<std::int16_t>& clip(int index) const { return clips_.at(std::size_t(index)); }
  std::size_t bytes() const;

  // The clip that sounds an event: placements rise in pitch with their count (1..6, clamped),
  // the ticks with the turn's last frames (30, 20, 10); -1 when the event has no sound.
  static int clipFor(Sound sound, int value);

 private:
  std::vector<std::vector<std::int16_t>> clips_;
};

}  // namespace wedgora
