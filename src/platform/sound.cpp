// The layer's clips.
#include "platform/sound.h"

namespace wedgora {

std::size_t SoundBank::bytes() const {
  std::size_t total = 0;
  for (const Clip& c : clips_) total += c.size() * sizeof(std::int16_t);
  return total;
}

}  // namespace wedgora
