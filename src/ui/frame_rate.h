// The game's clock: frames, not seconds. Turns and powers are counted in frames, and the frame
// loop paces itself to this many frames a second at most.
#pragma once

#include <cmath>
#include <cstdint>

namespace wedgora {

inline constexpr int kFramesPerSecond = 30;
inline constexpr double kFramePeriod = 1.0 / kFramesPerSecond;  // seconds

// The whole seconds that `frames` frames make, rounded down.
inline std::int32_t wholeSeconds(std::int32_t frames) {
  return static_cast<std::int32_t>(std::floor(frames / double(kFramesPerSecond)));
}

}  // namespace wedgora
