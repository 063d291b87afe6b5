// The mixer: a single-producer, single-consumer ring of clip numbers, a few voices and a
// limiter.
#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

namespace wedgora {

namespace {

// The limiter lets its gain back up towards 1 with this time constant, 50 ms.
constexpr double kRelease = 1.0 / (0.050 * SoundBank::kSampleRate);

}  // namespace

bool Mixer::post(int clip) {
  if (!bank_.has(clip)) return false;
  const std::uint32_t w = written_.load(std::memory_order_relaxed);
  const std::uint32_t r = read_.load(std::memory_order_acquire);
  if (w - r >= std::uint32_t(kQueueSize)) return false;
  queue_[w % kQueueSize] = clip;
  written_.store(w + 1, std::memory_order_release);
  return true;
}

void Mixer::startQueued(bool keep) {
  std::uint32_t r = read_.load(std::memory_order_relaxed);
  const std::uint32_t w = written_.load(std::memory_order_acquire);
  for (; r != w; ++r) {
    if (keep) start(queue_[r % kQueueSize]);
  }
  read_.store(r, std::memory_order_release);
}

void Mixer::start(int clip) {
  if (bank_.clip(clip).empty()) return;
  // An idle voice, or else the one that has played longest.
  Voice* chosen = &voices_[0];
  for (Voice& v : voices_) {
    if (v.clip < 0) {
      chosen = &v;
      break;
    }
    if (v.position > chosen->position) chosen = &v;
  }
  chosen->clip = clip;
  chosen->position = 0;
}

void Mixer::mix(std::int16_t* out, int frames) {
  const bool muted = muted_.load(std::memory_order_relaxed);
  startQueued(!muted);
  if (muted) {
    for (Voice& v : voices_) v.clip = -1;
    gain_ = 1.0;
    for (int i = 0; i < frames; ++i) out[i] = 0;
    return;
  }
  const double volume = std::clamp(volume_.load(std::memory_order_relaxed), 0, 100) / 100.0;
  for (int i = 0; i < frames; ++i) {
    double sum = 0.0;
    for (Voice& v : voices_) {
      if (v.clip < 0) continue;
      const auto& samples = bank_.clip(v.clip);
      sum += samples[v.position];
      if (++v.position >= samples.size()) v.clip = -1;
    }
    // Instant attack, so no sample ever passes the ceiling; a slow release, so a loud moment
    // dips the mix smoothly instead of clipping it.
    const double magnitude = std::abs(sum) * gain_;
    if (magnitude > kCeiling) gain_ = kCeiling / std::abs(sum);
    out[i] = std::int16_t(std::lround(sum * gain_ * volume));
    gain_ += (1.0 - gain_) * kRelease;
  }
}

}  // namespace wedgora
