// A small synthesiser for short clips: notes of sine, square or noise with simple envelopes,
// added into a buffer and rendered to 16-bit samples. Nothing is read from files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sound.h"

namespace wedgora {

enum class Wave { kSine, kSquare, kNoise };

// The frequency of a note, in semitones from A4 (440 Hz).
double pitch(double semitones);

// A clip under construction: notes are added into a buffer of doubles, then scaled and
// rounded to 16 bits.
class ClipBuilder {
 public:
  explicit ClipBuilder(double seconds);

  // One note: `start` and `length` in seconds, a 4 ms attack, then an exponential decay that
  // `decay` sets (the seconds to fall to a third), and a 10 ms fade at its end so it never
  // clicks. `glide` bends the pitch linearly to this many times the start frequency.
  void note(double start, double length, double hz, Wave wave, double amplitude, double decay,
            double glide = 1.0);

  // The clip scaled so that its highest sample is `peak` (a share of full scale).
  Clip rendered(double peak) const;
  // The clip scaled to this loudness, in LUFS, measured over the clip (sound_meter.h).
  Clip renderedAt(double lufs) const;

 private:
  double waveAt(Wave wave, double phase);

  std::vector<double> samples_;
  std::uint32_t noise_ = 2463534242u;
};

}  // namespace wedgora
