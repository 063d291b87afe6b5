// The game's clock: frames, not seconds. Turns and powers are counted in frames, and the frame
// loop paces itself to this many frames a second at most.
#pragma once

namespace wedgora {

inline constexpr int kFramesPerSecond = 30;

}  // namespace wedgora
