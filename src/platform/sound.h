// Sound in the layer: clips of samples, handed to the layer once at start-up and played by
// number. The layer mixes and plays them; what a clip means is not its business.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace wedgora {

// 16-bit mono samples at kSampleRate.
using Clip = std::vector<std::int16_t>;

// The clips the layer can play, numbered from 0.
class SoundBank {
 public:
  static constexpr int kSampleRate = 48000;

  SoundBank() = default;
  explicit SoundBank(std::vector<Clip> clips) : clips_(std::move(clips)) {}

  int clipCount() const { return int(clips_.size()); }
  bool has(int clip) const { return clip >= 0 && clip < clipCount(); }
  const Clip& clip(int index) const { return clips_.at(std::size_t(index)); }
  std::size_t bytes() const;

 private:
  std::vector<Clip> clips_;
};

}  // namespace wedgora
