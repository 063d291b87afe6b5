// What each key press queues, on the desktop (SDL's key events) and in the browser
// (KeyboardEvent.key and .code): one byte for a character, the extended pair for every other
// key, nothing for the modifier and lock keys.
#include <gtest/gtest.h>

#include <string>

#include "platform/keys.h"
#include "platform/web/web_keys.h"
#if defined(WEDGORA_TEST_SDL_KEYS)
#include "platform/sdl/sdl_keys.h"
#endif

namespace wedgora {
namespace {

const std::string kNothing;

std::string ext(int scancode) {
  return extendedKey(scancode);
}

struct BrowserCase {
  const char* key;
  const char* code;
  bool control;
  std::string text;
};

TEST(KeyTranslation, BrowserKeysQueueACharacterAnExtendedKeyOrNothing) {
  const BrowserCase cases[] = {
      // Letters, digits and ASCII as they were.
      {"q", "KeyQ", false, "q"},
      {"Q", "KeyQ", false, "Q"},
      {"7", "Digit7", false, "7"},
      {"c", "KeyC", true, "\x03"},
      {"Escape", "Escape", false, "\x1B"},
      {"ArrowLeft", "ArrowLeft", false, ext(scan::kLeft)},
      {"F1", "F1", false, ext(scan::kF1)},
      // European layouts: a Latin-1 character is its one byte, capitals included.
      {"\xC3\xA9", "Digit2", false, "\xE9"},       // é on a French layout
      {"\xC3\xA4", "Quote", false, "\xE4"},        // ä on a German layout
      {"\xC3\x84", "Quote", false, "\xC4"},        // Ä
      {"\xC3\x9F", "Minus", false, "\xDF"},        // ß
      {"\xC2\xA7", "Backquote", false, "\xA7"},    // §
      {"\xC3\xA4", "Quote", true, "\xE4"},         // Ctrl makes no control code of it
      {"\xE2\x82\xAC", "KeyE", false, ext(0x12)},  // € lies beyond Latin-1: its key
      {"\xD0\xB9", "KeyQ", false, ext(0x10)},      // й
      {"Dead", "BracketLeft", false, ext(0x1A)},   // a dead key is still a key
      // Keys that type no character.
      {"Pause", "Pause", false, ext(0x45)},
      {"PrintScreen", "PrintScreen", false, ext(0x37)},
      {"ContextMenu", "ContextMenu", false, ext(0x5D)},
      {"Clear", "Numpad5", false, ext(0x4C)},
      {"AudioVolumeUp", "AudioVolumeUp", false, ext(0)},
      // Modifier and lock keys type nothing.
      {"Shift", "ShiftLeft", false, kNothing},
      {"Control", "ControlRight", false, kNothing},
      {"Alt", "AltLeft", false, kNothing},
      {"AltGraph", "AltRight", false, kNothing},
      {"Meta", "MetaLeft", false, kNothing},
      {"OS", "MetaRight", false, kNothing},
      {"CapsLock", "CapsLock", false, kNothing},
      {"NumLock", "NumLock", false, kNothing},
      {"ScrollLock", "ScrollLock", false, kNothing},
  };
  for (const BrowserCase& c : cases) {
    EXPECT_EQ(browserKey(c.key, c.code, c.control).text, c.text) << c.key << " / " << c.code;
  }
}

TEST(KeyTranslation, NoNewBrowserKeyReadsAsTheCloseRequest) {
  const char* codes[] = {"Pause", "PrintScreen", "ContextMenu", "Numpad5", "AudioVolumeUp",
                         "F13",   "F20",         "Power",       "IntlRo",  "Lang1",
                         ""};
  for (const char* code : codes) {
    for (const char* key : {"Unidentified", "Dead", "\xE2\x82\xAC", "F20"}) {
      EXPECT_NE(lowerCase(browserKey(key, code).text), closeRequestKey()) << key << " / " << code;
    }
  }
}

#if defined(WEDGORA_TEST_SDL_KEYS)

SDL_Keysym keysym(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.scancode = scancode;
  key.sym = sym;
  key.mod = mod;
  return key;
}

struct DesktopCase {
  const char* what;
  SDL_Keysym key;
  std::string text;
};

TEST(KeyTranslation, DesktopKeysQueueACharacterAnExtendedKeyOrNothing) {
  const DesktopCase cases[] = {
      // Letters, digits and ASCII as they were.
      {"a", keysym(SDL_SCANCODE_A, 'a'), "a"},
      {"Shift+a", keysym(SDL_SCANCODE_A, 'a', KMOD_LSHIFT), "A"},
      {"Ctrl+c", keysym(SDL_SCANCODE_C, 'c', KMOD_LCTRL), "\x03"},
      {"1", keysym(SDL_SCANCODE_1, '1'), "1"},
      {"Esc", keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), "\x1B"},
      {"Left", keysym(SDL_SCANCODE_LEFT, SDLK_LEFT), ext(scan::kLeft)},
      {"keypad 4, Num Lock on", keysym(SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM), "4"},
      // European layouts: a Latin-1 character is its one byte; Shift and Caps Lock make
      // capitals of its letters.
      {"é", keysym(SDL_SCANCODE_2, 0xE9), "\xE9"},
      {"ä", keysym(SDL_SCANCODE_APOSTROPHE, 0xE4), "\xE4"},
      {"Shift+ä", keysym(SDL_SCANCODE_APOSTROPHE, 0xE4, KMOD_RSHIFT), "\xC4"},
      {"Caps Lock ä", keysym(SDL_SCANCODE_APOSTROPHE, 0xE4, KMOD_CAPS), "\xC4"},
      {"ß", keysym(SDL_SCANCODE_MINUS, 0xDF, KMOD_LSHIFT), "\xDF"},
      {"Shift+ÿ", keysym(SDL_SCANCODE_Y, 0xFF, KMOD_LSHIFT), "\xFF"},
      {"Shift+÷", keysym(SDL_SCANCODE_SLASH, 0xF7, KMOD_LSHIFT), "\xF7"},
      {"Ctrl+ö", keysym(SDL_SCANCODE_SEMICOLON, 0xF6, KMOD_LCTRL), "\xF6"},
      {"€ (beyond Latin-1)", keysym(SDL_SCANCODE_E, 0x20AC), ext(0x12)},
      {"a key the layout has no name for", keysym(SDL_SCANCODE_LEFTBRACKET, SDLK_UNKNOWN),
       ext(0x1A)},
      // Keys that type no character.
      {"Pause", keysym(SDL_SCANCODE_PAUSE, SDLK_PAUSE), ext(0x45)},
      {"Print Screen", keysym(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN), ext(0x37)},
      {"Menu", keysym(SDL_SCANCODE_APPLICATION, SDLK_APPLICATION), ext(0x5D)},
      {"keypad 5, Num Lock off", keysym(SDL_SCANCODE_KP_5, SDLK_KP_5), ext(0x4C)},
      {"volume up", keysym(SDL_SCANCODE_VOLUMEUP, SDLK_VOLUMEUP), ext(0)},
      // Modifier and lock keys type nothing, and a key remapped counts as what it now is.
      {"Shift", keysym(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT), kNothing},
      {"Ctrl", keysym(SDL_SCANCODE_RCTRL, SDLK_RCTRL), kNothing},
      {"Alt", keysym(SDL_SCANCODE_LALT, SDLK_LALT), kNothing},
      {"AltGr", keysym(SDL_SCANCODE_RALT, SDLK_MODE), kNothing},
      {"AltGr, unnamed", keysym(SDL_SCANCODE_RALT, SDLK_UNKNOWN), kNothing},
      {"Super", keysym(SDL_SCANCODE_LGUI, SDLK_LGUI), kNothing},
      {"Caps Lock", keysym(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK), kNothing},
      {"Num Lock", keysym(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR), kNothing},
      {"Scroll Lock", keysym(SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK), kNothing},
      {"Caps Lock made a Ctrl", keysym(SDL_SCANCODE_CAPSLOCK, SDLK_LCTRL), kNothing},
      {"Caps Lock made an Esc", keysym(SDL_SCANCODE_CAPSLOCK, SDLK_ESCAPE), "\x1B"},
  };
  for (const DesktopCase& c : cases) EXPECT_EQ(keyText(c.key), c.text) << c.what;
}

TEST(KeyTranslation, NoNewDesktopKeyReadsAsTheCloseRequest) {
  // Left (and the keypad's 4 with Num Lock off) read 255 "K", which the game lower-cases to
  // the close request's 255 "k"; the game reads the close request before lower-casing. No
  // other key may come so near.
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
    const auto scancode = static_cast<SDL_Scancode>(s);
    if (scancode == SDL_SCANCODE_LEFT || scancode == SDL_SCANCODE_KP_4) continue;
    for (SDL_Keycode sym : {SDL_Keycode(SDLK_UNKNOWN), SDL_SCANCODE_TO_KEYCODE(scancode)}) {
      EXPECT_NE(lowerCase(keyText(keysym(scancode, sym))), closeRequestKey()) << s;
    }
  }
}

#endif

}  // namespace
}  // namespace wedgora
