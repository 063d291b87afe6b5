// The browser's sound: the layer's clips played through the Web Audio API, from a small
// bridge to the page. Browsers let a page make sound only after the player has done something,
// so the audio starts on the first key, click or tap; sounds before that are not heard.
#pragma once

#include "platform/sound.h"

namespace wedgora::webaudio {

// Hands every clip to the page (again when the clips change).
void load(const SoundBank& clips);
// Starts the audio if it has not started; call it from a key, click or tap handler.
void start();
// Plays a clip by its number, if the audio has started.
void play(int clip);
// Scales every sound, 0..100 percent; 0 is silence with the audio still running.
void setVolume(int percent);
// Shows sound on or off on the page's Sound button.
void showSwitch(bool on);

}  // namespace wedgora::webaudio
