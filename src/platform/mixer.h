// Mixes the layer's clips for an audio device: the game thread posts clips through a lock-free
// queue, and the device's thread mixes the playing ones into each buffer it asks for. Neither
// ever waits for the other.
//
// The mix passes a look-ahead limiter whose ceiling holds the true peak (between samples, on a
// 4x oversampled copy) under -1 dBTP: it sees each peak kLookAhead samples ahead and lowers the
// gain towards it along a smooth ramp, then lets it back up slowly, so nothing overs and no
// sample is held flat against the ceiling. Mute, unmute, volume changes and the device's stop
// ramp the output over kRamp samples instead of cutting it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "platform/sound.h"
#include "platform/sound_meter.h"

namespace wedgora {

class Mixer {
 public:
  static constexpr int kVoices = 8;  // clips sounding at once; a new one replaces the oldest
  static constexpr int kQueueSize = 64;
  // The limiter's ceiling on the true peak, in dBTP: -1 dBTP with a margin for the rounding to
  // 16 bits and the gain's movement between samples.
  static constexpr double kCeilingDb = -1.2;
  static constexpr int kLookAhead = 96;  // 2 ms
  // The output trails the voices by this many samples (2.2 ms): the look-ahead and the true
  // peak's own delay.
  static constexpr int kDelay = kLookAhead + TruePeakMeter::kDelay;
  static constexpr int kRamp = 240;  // 5 ms

  explicit Mixer(const SoundBank& bank);

  // --- the game thread ---
  // Starts a clip at the next buffer. False when the queue is full (the device has stopped
  // asking for buffers, say); the clip is then dropped.
  bool post(int clip);
  // While muted every buffer is silent, after a ramp, and nothing posted is kept.
  void setMuted(bool muted) { muted_.store(muted, std::memory_order_relaxed); }
  // The volume, 0 (silence, the device stays open) to 100 (the clips as made); the gain is
  // the square of the share, so 50 is -6 dB and 10 is -20 dB. Changes ramp.
  void setVolume(int percent);
  int volume() const { return volume_.load(std::memory_order_relaxed); }
  // The device is about to stop: the output ramps to silence and stays there.
  void fadeOut() { stopping_.store(true, std::memory_order_relaxed); }
  // Whether the fade-out has reached silence and a whole silent buffer has been asked for
  // since, so that the device has taken the fade itself.
  bool faded() const { return faded_.load(std::memory_order_acquire); }

  // --- the device's thread ---
  // Fills `frames` mono samples.
  void mix(std::int16_t* out, int frames);
  // The lowest gain the limiter applied since the last call; 1 when it never acted.
  double takeLowestGain();

 private:
  struct Voice {
    int clip = -1;  // -1 when idle
    std::size_t position = 0;
  };

  void startQueued(bool keep);
  void start(int clip);
  double limiterGain(double sum);  // for the sample just mixed
  void silenceAll();

  const SoundBank& bank_;
  std::array<int, kQueueSize> queue_{};
  std::atomic<std::uint32_t> written_{0};  // advanced by the game thread only
  std::atomic<std::uint32_t> read_{0};     // advanced by the device's thread only
  std::atomic<bool> muted_{false};
  std::atomic<int> volume_{100};
  std::atomic<bool> stopping_{false};
  std::atomic<bool> faded_{false};
  std::array<Voice, kVoices> voices_{};

  // The device's thread's own.
  TruePeakMeter meter_;
  int quiet_ = TruePeakMeter::kTaps;  // zeros in a row fed to the meter, up to its length
  std::array<double, kLookAhead + 1> needed_{};  // the gain each recent true peak needs
  int neededAt_ = 0;
  int sinceNeeded_ = kLookAhead + 1;           // samples since one needed less than 1
  double held_ = 1.0;                          // the lowest need, released slowly
  std::array<double, kLookAhead> heldRing_{};  // for the smoothing average
  int heldAt_ = 0;
  double heldSum_ = kLookAhead;
  int sinceHeld_ = kLookAhead;  // samples since the held gain was below 1
  std::array<double, kDelay> delay_{};
  int zerosDelayed_ = kDelay;  // zeros in a row pushed into the delay line, up to its length
  int delayAt_ = 0;
  double output_ = 1.0;  // the ramped gain of mute, volume and stop
  bool silentAfterStop_ = false;
  double lowestGain_ = 1.0;
};

}  // namespace wedgora
