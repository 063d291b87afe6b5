// SDL's key events in the layer's terms: the PC set-1 scan code of the physical key, and the
// text the key queue delivers for it.
#pragma once

#include <SDL.h>

#include <string>

namespace wedgora {

// The set-1 scan code of the physical key (0 for keys the layer does not track). The grey
// navigation keys share their codes with the keypad keys in the same place, as on a PC.
int set1Scancode(SDL_Scancode scancode);

// What a press of this key types: one character for an ordinary key (ASCII, or a character
// of the Latin-1 range such as é as its one byte), byte 255 and the scan code's character for
// an extended key (arrows, function keys, and every key that types no such character: Pause,
// Print Screen, Menu...), "" for the modifier and lock keys (Shift, Ctrl, Alt, AltGr, Super,
// Caps Lock, Num Lock, Scroll Lock), which type nothing.
// `latinLayout` tells whether the active layout types Latin letters (see TypedKey).
std::string keyText(const SDL_Keysym& key, bool latinLayout = true);

// Whether the active layout types a Latin letter on any of the letter keys (SDL must be
// started); false for a Russian or a Greek layout.
bool layoutTypesLatin();

// SDL's modifier state as the layer's KeyModifier flags.
unsigned layerModifiers(Uint16 mod);

}  // namespace wedgora
