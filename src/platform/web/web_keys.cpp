// Browser key names to key texts and set-1 scan codes.
#include "platform/web/web_keys.h"

#include <cstring>

#include "platform/keys.h"

namespace wedgora {

namespace {

struct Named {
  const char* name;
  int scancode;
};

// Keys whose KeyboardEvent.key reads as an extended key: byte 255 and this scan code.
constexpr Named kExtendedKeys[] = {
    {"ArrowUp", scan::kUp},       {"ArrowDown", scan::kDown},    {"ArrowLeft", scan::kLeft},
    {"ArrowRight", scan::kRight}, {"Home", scan::kHome},         {"End", scan::kEnd},
    {"PageUp", scan::kPageUp},    {"PageDown", scan::kPageDown}, {"Insert", scan::kInsert},
    {"Delete", scan::kDelete},    {"F11", scan::kF11},           {"F12", scan::kF12},
};

// Physical keys outside the letter, digit and function rows, by KeyboardEvent.code. The keypad
// shares its codes with the keys it doubles for, as a PC keyboard does.
constexpr Named kCodes[] = {
    {"Escape", scan::kEsc},
    {"Minus", scan::kMinus},
    {"Equal", scan::kEquals},
    {"Backspace", scan::kBackspace},
    {"Tab", scan::kTab},
    {"BracketLeft", scan::kLeftBracket},
    {"BracketRight", scan::kRightBracket},
    {"Enter", scan::kEnter},
    {"NumpadEnter", scan::kEnter},
    {"ControlLeft", scan::kLeftCtrl},
    {"ControlRight", scan::kLeftCtrl},
    {"Semicolon", scan::kSemicolon},
    {"Quote", scan::kApostrophe},
    {"Backquote", scan::kGrave},
    {"ShiftLeft", scan::kLeftShift},
    {"Backslash", scan::kBackslash},
    {"Comma", scan::kComma},
    {"Period", scan::kPeriod},
    {"Slash", scan::kSlash},
    {"NumpadDivide", scan::kSlash},
    {"ShiftRight", scan::kRightShift},
    {"NumpadMultiply", scan::kKeypadStar},
    {"AltLeft", scan::kLeftAlt},
    {"AltRight", scan::kLeftAlt},
    {"Space", scan::kSpace},
    {"CapsLock", scan::kCapsLock},
    {"NumLock", 0x45},
    {"ScrollLock", 0x46},
    {"Home", scan::kHome},
    {"Numpad7", scan::kHome},
    {"ArrowUp", scan::kUp},
    {"Numpad8", scan::kUp},
    {"PageUp", scan::kPageUp},
    {"Numpad9", scan::kPageUp},
    {"NumpadSubtract", 0x4A},
    {"ArrowLeft", scan::kLeft},
    {"Numpad4", scan::kLeft},
    {"Numpad5", 0x4C},
    {"ArrowRight", scan::kRight},
    {"Numpad6", scan::kRight},
    {"NumpadAdd", 0x4E},
    {"End", scan::kEnd},
    {"Numpad1", scan::kEnd},
    {"ArrowDown", scan::kDown},
    {"Numpad2", scan::kDown},
    {"PageDown", scan::kPageDown},
    {"Numpad3", scan::kPageDown},
    {"Insert", scan::kInsert},
    {"Numpad0", scan::kInsert},
    {"Delete", scan::kDelete},
    {"NumpadDecimal", scan::kDelete},
    {"IntlBackslash", 0x56},
    {"F11", scan::kF11},
    {"F12", scan::kF12},
    {"PrintScreen", 0x37},  // E0 37 on a PC
    {"Pause", 0x45},        // E1 1D 45
    {"MetaLeft", 0x5B},
    {"MetaRight", 0x5C},
    {"ContextMenu", 0x5D},
};

// Keys that only change what other keys type, or lock a mode, by KeyboardEvent.key.
constexpr const char* kModifiersAndLocks[] = {
    "Shift", "Control", "Alt",      "AltGraph", "Meta",       "OS",     "Super",      "Hyper",
    "Fn",    "FnLock",  "CapsLock", "NumLock",  "ScrollLock", "Symbol", "SymbolLock",
};

bool isModifierOrLock(std::string_view key) {
  for (const char* name : kModifiersAndLocks) {
    if (key == name) return true;
  }
  return false;
}

// The one character a key name stands for (é is "\xC3\xA9" in UTF-8), or 0 when the name
// is no single printable character ("Escape", "Dead", a control code).
char32_t singleCharacter(std::string_view key) {
  if (key.empty()) return 0;
  const auto lead = static_cast<unsigned char>(key[0]);
  std::size_t length = 1;
  char32_t c = lead;
  if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07;
  } else if (lead >= 0xE0) {
    length = 3, c = lead & 0x0F;
  } else if (lead >= 0xC2 && lead < 0xE0) {
    length = 2, c = lead & 0x1F;
  } else if (lead >= 0x80) {
    return 0;
  }
  if (key.size() != length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(key[i]);
    if ((next & 0xC0) != 0x80) return 0;
    c = (c << 6) | (next & 0x3F);
  }
  return c >= ' ' ? c : 0;
}

// The control codes that Esc, Enter, Backspace and Tab type, by KeyboardEvent.key.
char32_t namedCharacter(std::string_view key) {
  if (key == "Escape") return 27;
  if (key == "Enter") return 13;
  if (key == "Backspace") return 8;
  if (key == "Tab") return 9;
  return singleCharacter(key);
}

template <std::size_t N>
int lookUp(const Named (&table)[N], std::string_view name) {
  for (const Named& entry : table) {
    if (name == entry.name) return entry.scancode;
  }
  return 0;
}

// "F1".."F10" as 1..10; 0 for anything else.
int functionKeyNumber(std::string_view name) {
  if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return 0;
  int n = 0;
  for (char c : name.substr(1)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= 10 && name[1] != '0' ? n : 0;
}

}  // namespace

int scancodeForCode(std::string_view code) {
  // "KeyQ" and "Digit1" name the key by what it types on a US layout.
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    return scancodeForChar(code[3]);
  }
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') {
    return scancodeForChar(code[5]);
  }
  if (int f = functionKeyNumber(code)) return scan::kF1 + f - 1;
  return lookUp(kCodes, code);
}

BrowserKey browserKey(std::string_view key, std::string_view code, bool control, bool latinLayout,
                      bool capital) {
  BrowserKey result;
  result.scancode = scancodeForCode(code);
  // The key's text comes from what the layout typed (with Shift and Caps Lock applied).
  TypedKey typed;
  typed.scancode = result.scancode;
  typed.typesNothing = isModifierOrLock(key);
  typed.control = control;
  typed.latinLayout = latinLayout;
  typed.capital = capital;
  if (const int f = functionKeyNumber(key)) {
    typed.extended = scan::kF1 + f - 1;
  } else {
    typed.extended = lookUp(kExtendedKeys, key);
  }
  typed.character = namedCharacter(key);
  result.text = keyText(typed);

  // A browser that leaves the physical key unnamed still holds the key the text stands for.
  if (result.scancode == 0 && result.text.size() == 1) {
    result.scancode = scancodeForChar(result.text[0]);
  } else if (result.scancode == 0 && result.text.size() == 2) {
    result.scancode = static_cast<unsigned char>(result.text[1]);
  }
  return result;
}

bool layoutTypesLatin(std::string_view key, std::string_view code, bool before) {
  if (usLetterAt(scancodeForCode(code)) == 0) return before;
  const char32_t c = singleCharacter(key);
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  if (otherScriptLetter(c)) return false;
  return before;
}

}  // namespace wedgora
