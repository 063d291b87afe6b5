// The captions of the game's sounds: the same news in a few words, which the layer shows while
// the player has captions on, so that nothing is only heard.
#pragma once

#include <cstdint>
#include <string>

#include "game/sounds.h"

namespace wedgora {

// What the sound of an event says ("Pie full", "One colour: +1 life", "Level 3").
std::string captionFor(Sound sound, std::int32_t value);

}  // namespace wedgora
