// The mixer: a single-producer, single-consumer ring of clip numbers, a few voices, a
// look-ahead limiter and the output's ramps.
#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

namespace wedgora {

namespace {

// The limiter lets its gain back up towards 1 with this time constant, 50 ms.
const double kRelease = std::exp(-1.0 / (0.050 * SoundBank::kSampleRate));
const double kCeiling = std::pow(10.0, Mixer::kCeilingDb / 20.0);  // of full scale

}  // namespace

Mixer::Mixer(const SoundBank& bank) : bank_(bank) {
  needed_.fill(1.0);
  heldRing_.fill(1.0);
}

bool Mixer::post(int clip) {
  if (!bank_.has(clip)) return false;
  const std::uint32_t w = written_.load(std::memory_order_relaxed);
  const std::uint32_t r = read_.load(std::memory_order_acquire);
  if (w - r >= std::uint32_t(kQueueSize)) return false;
  queue_[w % kQueueSize] = clip;
  written_.store(w + 1, std::memory_order_release);
  return true;
}

void Mixer::setVolume(int percent) {
  volume_.store(std::clamp(percent, 0, 100), std::memory_order_relaxed);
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

double Mixer::limiterGain(double sum) {
  // The gain the newest true peak allows, kept for the look-ahead window.
  // Silence after silence needs no filter: the meter's history holds nothing but zeros.
  const bool silent = sum == 0.0 && quiet_ >= TruePeakMeter::kTaps;
  quiet_ = sum == 0.0 ? std::min(quiet_ + 1, TruePeakMeter::kTaps) : 0;
  const double peak = silent ? 0.0 : meter_.push(sum / 32768.0);
  const double need = peak > kCeiling ? kCeiling / peak : 1.0;
  neededAt_ = (neededAt_ + 1) % int(needed_.size());
  needed_[std::size_t(neededAt_)] = need;
  sinceNeeded_ = need < 1.0 ? 0 : std::min(sinceNeeded_ + 1, int(needed_.size()));
  // The lowest need in the window, held and released slowly...
  double lowest = 1.0;
  if (sinceNeeded_ < int(needed_.size()))
    lowest = *std::min_element(needed_.begin(), needed_.end());
  held_ = std::min(lowest, 1.0 - (1.0 - held_) * kRelease);
  if (held_ > 1.0 - 1e-6) held_ = 1.0;
  // ...and averaged over the look-ahead, so that the gain reaches each peak's need along a
  // ramp that starts kLookAhead samples before it.
  heldAt_ = (heldAt_ + 1) % kLookAhead;
  heldSum_ += held_ - heldRing_[std::size_t(heldAt_)];
  heldRing_[std::size_t(heldAt_)] = held_;
  sinceHeld_ = held_ < 1.0 ? 0 : std::min(sinceHeld_ + 1, kLookAhead);
  if (sinceHeld_ >= kLookAhead) {
    heldSum_ = kLookAhead;  // exactly 1 again, so a lone clip passes bit for bit
    return 1.0;
  }
  return heldSum_ / kLookAhead;
}

void Mixer::silenceAll() {
  for (Voice& v : voices_) v.clip = -1;
  delay_.fill(0.0);
  zerosDelayed_ = kDelay;
  meter_.reset();
  quiet_ = TruePeakMeter::kTaps;
  needed_.fill(1.0);
  sinceNeeded_ = int(needed_.size());
  held_ = 1.0;
  heldRing_.fill(1.0);
  heldSum_ = kLookAhead;
  sinceHeld_ = kLookAhead;
}

void Mixer::mix(std::int16_t* out, int frames) {
  const bool muted = muted_.load(std::memory_order_relaxed);
  const bool stopping = stopping_.load(std::memory_order_relaxed);
  startQueued(!muted && !stopping);
  const double share = volume_.load(std::memory_order_relaxed) / 100.0;
  const double target = muted || stopping ? 0.0 : share * share;
  constexpr double kStep = 1.0 / kRamp;
  // At rest (no voice, the delay line and the limiter's windows holding only silence, the
  // volume where it is going), every sample of the buffer would be 0 and nothing would change
  // but the rings' positions, which do not matter while each ring holds one value throughout.
  const bool anyVoice =
      std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip >= 0; });
  if (!anyVoice && zerosDelayed_ >= kDelay && quiet_ >= TruePeakMeter::kTaps &&
      sinceNeeded_ >= int(needed_.size()) && sinceHeld_ >= kLookAhead && output_ == target) {
    std::fill_n(out, frames, std::int16_t{0});
    frames = 0;
  }
  for (int i = 0; i < frames; ++i) {
    double sum = 0.0;
    for (Voice& v : voices_) {
      if (v.clip < 0) continue;
      const auto& samples = bank_.clip(v.clip);
      sum += samples[v.position];
      if (++v.position >= samples.size()) v.clip = -1;
    }
    const double gain = limiterGain(sum);
    lowestGain_ = std::min(lowestGain_, gain);
    const double delayed = delay_[std::size_t(delayAt_)];
    delay_[std::size_t(delayAt_)] = sum;
    zerosDelayed_ = sum == 0.0 ? std::min(zerosDelayed_ + 1, kDelay) : 0;
    delayAt_ = (delayAt_ + 1) % kDelay;
    if (output_ < target) output_ = std::min(target, output_ + kStep);
    if (output_ > target) output_ = std::max(target, output_ - kStep);
    const double y = delayed * gain * output_;
    out[i] = std::int16_t(std::lround(std::clamp(y, -32768.0, 32767.0)));
  }
  if (output_ == 0.0 && target == 0.0 && (muted || stopping)) {
    // Silent now: what was playing is forgotten, and the buffer after this one completes a stop.
    silenceAll();
    if (stopping && silentAfterStop_) faded_.store(true, std::memory_order_release);
    silentAfterStop_ = stopping;
  }
}

double Mixer::takeLowestGain() {
  const double lowest = lowestGain_;
  lowestGain_ = 1.0;
  return lowest;
}

}  // namespace wedgora
