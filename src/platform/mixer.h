// Mixes the layer's clips for an audio device: the game thread posts clips through a
// lock-free queue, and the device's thread mixes the playing ones into each buffer it asks for.
// Neither ever waits for the other.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "platform/sound.h"

namespace wedgora {

class Mixer {
 public:
  static constexpr int kVoices = 8;  // clips sounding at once; a new one replaces the oldest
  static constexpr int kQueueSize = 64;
  // The loudest sample the limiter lets through, in 16-bit units.
  static constexpr double kCeiling = 32000.0;

  explicit Mixer(const SoundBank& bank) : bank_(bank) {}

  // --- the game thread ---
  // Starts a clip at the next buffer. False when the queue is full (the device has stopped
  // asking for buffers, say); the clip is then dropped.
  bool post(int clip);
  // While muted every buffer is silent and nothing posted is kept.
  void setMuted(bool muted) { muted_.store(muted, std::memory_order_relaxed); }
  // Scales the mix after the limiter, 0..100 percent; 0 is silence with the device running.
  void setVolume(int percent) { volume_.store(percent, std::memory_order_relaxed); }

  // --- the device's thread ---
  // Fills `frames` mono samples.
  void mix(std::int16_t* out, int frames);

 private:
  struct Voice {
    int clip = -1;  // -1 when idle
    std::size_t position = 0;
  };

  void startQueued(bool keep);
  void start(int clip);

  const SoundBank& bank_;
  std::array<int, kQueueSize> queue_{};
  std::atomic<std::uint32_t> written_{0};  // advanced by the game thread only
  std::atomic<std::uint32_t> read_{0};     // advanced by the device's thread only
  std::atomic<bool> muted_{false};
  std::atomic<int> volume_{100};
  std::array<Voice, kVoices> voices_{};
  double gain_ = 1.0;  // the limiter's
};

}  // namespace wedgora
