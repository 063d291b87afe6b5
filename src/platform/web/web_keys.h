// Browser keys in the layer's terms: the text a key queues and the physical key it holds.
//
// A browser names a key twice: KeyboardEvent.key is what the layout types ("q", "Q", "Escape",
// "ArrowLeft") and KeyboardEvent.code is the physical key ("KeyQ", "ArrowLeft"). The text comes
// from the first, exactly as on the desktop: one character for an ordinary key (ASCII, or a
// Latin-1 character such as é as its one byte), byte 255 and the set-1 scan code for an
// extended one (arrows, function keys, and every other key that is no modifier or lock key).
// The held-key table is indexed by the second.
#pragma once

#include <string>
#include <string_view>

namespace wedgora {

struct BrowserKey {
  std::string text;  // what the key queue receives; "" for the modifier and lock keys
  int scancode = 0;  // set-1 scan code of the physical key; 0 when it has none
};

// Maps a keydown's KeyboardEvent.key and KeyboardEvent.code (both as UTF-8); `control` is
// true while Ctrl (and not AltGr) is held, which makes a letter type its control code.
// `latinLayout` and `capital` are as in TypedKey (keys.h): with a layout that has no Latin
// letters, a letter key types the letter a US layout has there.
BrowserKey browserKey(std::string_view key, std::string_view code, bool control = false,
                      bool latinLayout = true, bool capital = false);

// What a key press tells of the active layout, which a page cannot ask for: a letter key that
// types a Latin letter says the layout has them, one that types a letter of another script
// says it has none; every other key leaves `before` as it was.
bool layoutTypesLatin(std::string_view key, std::string_view code, bool before);

// The set-1 scan code of a KeyboardEvent.code ("KeyQ" is 0x10, "Escape" 1); 0 when unknown.
int scancodeForCode(std::string_view code);

}  // namespace wedgora
