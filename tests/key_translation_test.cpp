// What each key press queues, on the desktop (SDL's key events) and in the browser
// (KeyboardEvent.key and .code), from one table of key presses: one byte for a character, the
// extended pair for every other key, nothing for the modifier and lock keys.
#include <gtest/gtest.h>

#include <optional>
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

#if defined(WEDGORA_TEST_SDL_KEYS)
SDL_Keysym keysym(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.scancode = scancode;
  key.sym = sym;
  key.mod = mod;
  return key;
}
using DesktopKey = std::optional<SDL_Keysym>;
#define DESKTOP(...) DesktopKey(keysym(__VA_ARGS__))
#else
struct DesktopKey {};  // the desktop's half of a case, left out of a build without SDL
#define DESKTOP(...) DesktopKey()
#endif

// One key press, as the browser names it (KeyboardEvent.key and .code, Ctrl without AltGr)
// and as SDL's key event gives it, and what both queue for it.
struct KeyCase {
  const char* what;
  const char* key;  // null: the browser has no such key press
  const char* code;
  bool control;
  DesktopKey desktop;  // empty: SDL has no such key press
  std::string text;
};

const KeyCase kKeyCases[] = {
    // Letters, digits and ASCII as they were.
    {"q", "q", "KeyQ", false, DESKTOP(SDL_SCANCODE_Q, 'q'), "q"},
    {"Shift+q", "Q", "KeyQ", false, DESKTOP(SDL_SCANCODE_Q, 'q', KMOD_LSHIFT), "Q"},
    {"Caps Lock q", "Q", "KeyQ", false, DESKTOP(SDL_SCANCODE_Q, 'q', KMOD_CAPS), "Q"},
    {"Ctrl+c", "c", "KeyC", true, DESKTOP(SDL_SCANCODE_C, 'c', KMOD_LCTRL), "\x03"},
    {"7", "7", "Digit7", false, DESKTOP(SDL_SCANCODE_7, '7'), "7"},
    {"Shift+1", "!", "Digit1", false, DESKTOP(SDL_SCANCODE_1, '1', KMOD_LSHIFT), "!"},
    {"Esc", "Escape", "Escape", false, DESKTOP(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), "\x1B"},
    {"Left", "ArrowLeft", "ArrowLeft", false, DESKTOP(SDL_SCANCODE_LEFT, SDLK_LEFT),
     ext(scan::kLeft)},
    {"F1", "F1", "F1", false, DESKTOP(SDL_SCANCODE_F1, SDLK_F1), ext(scan::kF1)},
    {"keypad 4, Num Lock on", "4", "Numpad4", false,
     DESKTOP(SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM), "4"},
    // European layouts: a Latin-1 character is its one byte; Shift and Caps Lock make
    // capitals of its letters.
    {"a on a French layout's Q key keeps its letter", "a", "KeyQ", false,
     DESKTOP(SDL_SCANCODE_Q, 'a'), "a"},
    {"a comma on a French layout's M key", ",", "KeyM", false, DESKTOP(SDL_SCANCODE_M, ','), ","},
    {"é on a French layout", "\xC3\xA9", "Digit2", false, DESKTOP(SDL_SCANCODE_2, 0xE9), "\xE9"},
    {"ä on a German layout", "\xC3\xA4", "Quote", false, DESKTOP(SDL_SCANCODE_APOSTROPHE, 0xE4),
     "\xE4"},
    {"Shift+ä", "\xC3\x84", "Quote", false, DESKTOP(SDL_SCANCODE_APOSTROPHE, 0xE4, KMOD_RSHIFT),
     "\xC4"},
    {"Caps Lock ä", "\xC3\x84", "Quote", false, DESKTOP(SDL_SCANCODE_APOSTROPHE, 0xE4, KMOD_CAPS),
     "\xC4"},
    {"Shift+ß, which has no capital", "\xC3\x9F", "Minus", false,
     DESKTOP(SDL_SCANCODE_MINUS, 0xDF, KMOD_LSHIFT), "\xDF"},
    {"Shift+ÿ", "\xC3\xBF", "KeyY", false, DESKTOP(SDL_SCANCODE_Y, 0xFF, KMOD_LSHIFT), "\xFF"},
    {"Shift+÷", "\xC3\xB7", "Slash", false, DESKTOP(SDL_SCANCODE_SLASH, 0xF7, KMOD_LSHIFT), "\xF7"},
    {"§", "\xC2\xA7", "Backquote", false, DESKTOP(SDL_SCANCODE_GRAVE, 0xA7), "\xA7"},
    {"Ctrl makes no control code of ä", "\xC3\xA4", "Quote", true,
     DESKTOP(SDL_SCANCODE_APOSTROPHE, 0xE4, KMOD_LCTRL), "\xE4"},
    {"Ctrl makes no control code of ö", nullptr, nullptr, false,
     DESKTOP(SDL_SCANCODE_SEMICOLON, 0xF6, KMOD_LCTRL), "\xF6"},
    {"€ lies beyond Latin-1: its key", "\xE2\x82\xAC", "KeyE", false,
     DESKTOP(SDL_SCANCODE_E, 0x20AC), ext(0x12)},
    {"й", "\xD0\xB9", "KeyQ", false, DESKTOP(SDL_SCANCODE_Q, 0x439), ext(0x10)},
    {"a dead key, a key the layout has no name for", "Dead", "BracketLeft", false,
     DESKTOP(SDL_SCANCODE_LEFTBRACKET, SDLK_UNKNOWN), ext(0x1A)},
    // Keys that type no character.
    {"Pause", "Pause", "Pause", false, DESKTOP(SDL_SCANCODE_PAUSE, SDLK_PAUSE), ext(0x45)},
    {"Print Screen", "PrintScreen", "PrintScreen", false,
     DESKTOP(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN), ext(0x37)},
    {"Menu", "ContextMenu", "ContextMenu", false,
     DESKTOP(SDL_SCANCODE_APPLICATION, SDLK_APPLICATION), ext(0x5D)},
    {"keypad 5, Num Lock off", "Clear", "Numpad5", false, DESKTOP(SDL_SCANCODE_KP_5, SDLK_KP_5),
     ext(0x4C)},
    {"volume up", "AudioVolumeUp", "AudioVolumeUp", false,
     DESKTOP(SDL_SCANCODE_VOLUMEUP, SDLK_VOLUMEUP), ext(0)},
    // Modifier and lock keys type nothing, and a key remapped counts as what it now is.
    {"Shift", "Shift", "ShiftLeft", false, DESKTOP(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT), kNothing},
    {"Ctrl", "Control", "ControlRight", false, DESKTOP(SDL_SCANCODE_RCTRL, SDLK_RCTRL), kNothing},
    {"Alt", "Alt", "AltLeft", false, DESKTOP(SDL_SCANCODE_LALT, SDLK_LALT), kNothing},
    {"AltGr", "AltGraph", "AltRight", false, DESKTOP(SDL_SCANCODE_RALT, SDLK_MODE), kNothing},
    {"AltGr, unnamed", nullptr, nullptr, false, DESKTOP(SDL_SCANCODE_RALT, SDLK_UNKNOWN), kNothing},
    {"Super", "Meta", "MetaLeft", false, DESKTOP(SDL_SCANCODE_LGUI, SDLK_LGUI), kNothing},
    {"right Super", "OS", "MetaRight", false, DESKTOP(SDL_SCANCODE_RGUI, SDLK_RGUI), kNothing},
    {"Caps Lock", "CapsLock", "CapsLock", false, DESKTOP(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK),
     kNothing},
    {"Num Lock", "NumLock", "NumLock", false, DESKTOP(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR),
     kNothing},
    {"Scroll Lock", "ScrollLock", "ScrollLock", false,
     DESKTOP(SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK), kNothing},
    {"Caps Lock made a Ctrl", "Control", "CapsLock", false,
     DESKTOP(SDL_SCANCODE_CAPSLOCK, SDLK_LCTRL), kNothing},
    {"Caps Lock made an Esc", "Escape", "CapsLock", false,
     DESKTOP(SDL_SCANCODE_CAPSLOCK, SDLK_ESCAPE), "\x1B"},
};

TEST(KeyTranslation, KeysQueueACharacterAnExtendedKeyOrNothingOnEveryBackend) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.what);
    if (c.key) {
      EXPECT_EQ(browserKey(c.key, c.code, c.control).text, c.text) << "browser";
    }
#if defined(WEDGORA_TEST_SDL_KEYS)
    if (c.desktop) {
      EXPECT_EQ(keyText(*c.desktop), c.text) << "desktop";
    }
#endif
  }
}

// A layout with no Latin letters (Russian, Greek): a letter key types the letter a US layout
// has there, so P pauses and Q quits; every other key types what it did.
struct NonLatinCase {
  const char* what;
  const char* key;
  const char* code;
  bool control;
  bool shift;
  DesktopKey desktop;
  std::string text;
};

const NonLatinCase kNonLatinCases[] = {
    {"Russian P key", "\xD0\xB7", "KeyP", false, false, DESKTOP(SDL_SCANCODE_P, 0x437), "p"},
    {"Russian Q key", "\xD0\xB9", "KeyQ", false, false, DESKTOP(SDL_SCANCODE_Q, 0x439), "q"},
    {"Russian Shift+Q key", "\xD0\x99", "KeyQ", false, true,
     DESKTOP(SDL_SCANCODE_Q, 0x439, KMOD_LSHIFT), "Q"},
    {"Russian C, Z, X keys: C", "\xD1\x81", "KeyC", false, false, DESKTOP(SDL_SCANCODE_C, 0x441),
     "c"},
    {"Russian C, Z, X keys: Z", "\xD1\x8F", "KeyZ", false, false, DESKTOP(SDL_SCANCODE_Z, 0x44F),
     "z"},
    {"Russian C, Z, X keys: X", "\xD1\x87", "KeyX", false, false, DESKTOP(SDL_SCANCODE_X, 0x447),
     "x"},
    {"Russian M key, for the layer's sound key", "\xD1\x8C", "KeyM", false, false,
     DESKTOP(SDL_SCANCODE_M, 0x44C), "m"},
    {"Russian Ctrl+C key", "\xD1\x81", "KeyC", true, false,
     DESKTOP(SDL_SCANCODE_C, 0x441, KMOD_LCTRL), "\x03"},
    {"Greek Q key, which types a semicolon", ";", "KeyQ", false, false,
     DESKTOP(SDL_SCANCODE_Q, ';'), "q"},
    {"Greek P key", "\xCF\x80", "KeyP", false, false, DESKTOP(SDL_SCANCODE_P, 0x3C0), "p"},
    {"a letter where a US layout has none", "\xD0\xB6", "Semicolon", false, false,
     DESKTOP(SDL_SCANCODE_SEMICOLON, 0x436), ext(0x27)},
    {"a digit", "1", "Digit1", false, false, DESKTOP(SDL_SCANCODE_1, '1'), "1"},
    {"Space", " ", "Space", false, false, DESKTOP(SDL_SCANCODE_SPACE, ' '), " "},
    {"Esc", "Escape", "Escape", false, false, DESKTOP(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), "\x1B"},
    {"Left", "ArrowLeft", "ArrowLeft", false, false, DESKTOP(SDL_SCANCODE_LEFT, SDLK_LEFT),
     ext(scan::kLeft)},
    {"Shift", "Shift", "ShiftLeft", false, true, DESKTOP(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT),
     kNothing},
};

TEST(KeyTranslation, OnALayoutWithoutLatinLettersTheLetterKeysTypeTheUsLetters) {
  for (const NonLatinCase& c : kNonLatinCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(browserKey(c.key, c.code, c.control, false, c.shift).text, c.text) << "browser";
#if defined(WEDGORA_TEST_SDL_KEYS)
    if (c.desktop) {
      EXPECT_EQ(keyText(*c.desktop, false), c.text) << "desktop";
    }
#endif
  }
}

// A page cannot ask for the layout: the letter keys pressed tell it.
TEST(KeyTranslation, TheBrowserLearnsTheLayoutFromItsLetterKeys) {
  const struct {
    const char* key;
    const char* code;
    bool latin;  // what the page believes after this key
  } presses[] = {
      {"\xD0\xB9", "KeyQ", false},     // й: a Russian layout
      {";", "KeyQ", false},            // not a letter: no news
      {"1", "Digit1", false},          // not a letter key
      {"a", "KeyQ", true},             // French: Latin again
      {"\xE2\x82\xAC", "KeyE", true},  // € is no letter
      {"\xCF\x80", "KeyP", false},     // π: Greek
      {"\xD0\xB6", "Semicolon", false},
  };
  bool latin = true;
  for (const auto& p : presses) {
    latin = layoutTypesLatin(p.key, p.code, latin);
    EXPECT_EQ(latin, p.latin) << p.code;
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
