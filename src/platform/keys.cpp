// Scan codes for typed characters, and the layer's lower-casing.
#include "platform/keys.h"

#include <cstring>

namespace wedgora {

int scancodeForChar(char c) {
  // Rows of a US keyboard, unshifted and shifted, starting at the scan code of the row's
  // first key.
  struct Row {
    int first;
    const char* plain;
    const char* shifted;
  };
  static const Row rows[] = {
      {0x02, "1234567890-=", "!@#$%^&*()_+"},
      {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
      {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
      {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
  };
  if (c == '\0') return 0;
  for (const Row& row : rows) {
    if (const char* p = std::strchr(row.plain, c)) return row.first + int(p - row.plain);
    if (const char* p = std::strchr(row.shifted, c)) return row.first + int(p - row.shifted);
  }
  switch (c) {
    case ' ':
      return scan::kSpace;
    case 27:
      return scan::kEsc;
    case 13:
      return scan::kEnter;
    case 8:
      return scan::kBackspace;
    case 9:
      return scan::kTab;
    default:
      return 0;
  }
}

std::string keyText(const TypedKey& key) {
  if (key.typesNothing) return {};
  if (key.extended != 0) return extendedKey(key.extended);
  char32_t c = key.character;
  if (!key.latinLayout) {
    if (const char letter = usLetterAt(key.scancode)) {
      c = char32_t(key.capital ? letter - 'a' + 'A' : letter);
    }
  }
  if (c == 27 || c == 13 || c == 8 || c == 9) return std::string(1, char(c));
  if (c >= ' ' && c <= '~') {
    // Ctrl with a letter types its control code, as on a PC console.
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return std::string(1, key.control && letter ? char((c | 0x20) - 'a' + 1) : char(c));
  }
  // A character of a European layout (é, ä, ß) is its one Latin-1 byte.
  if (c >= 0xA0 && c <= 0xFF) return std::string(1, char(c));
  // Every other key reads as an extended key of its physical key, so that the game sees it
  // pressed.
  return extendedKey(key.scancode);
}

char usLetterAt(int scancode) {
  if (scancode <= 0) return 0;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    if (scancodeForChar(letter) == scancode) return letter;
  }
  return 0;
}

bool otherScriptLetter(char32_t c) {
  // The blocks of the scripts that keyboard layouts put on the letter keys, without their
  // punctuation where a block starts or ends with it.
  struct Block {
    char32_t first;
    char32_t last;
  };
  static constexpr Block kBlocks[] = {
      {0x0386, 0x03FF},  // Greek
      {0x0400, 0x0481},  // Cyrillic
      {0x048A, 0x052F},  // Cyrillic, further letters
      {0x0531, 0x0587},  // Armenian
      {0x05D0, 0x05EA},  // Hebrew
      {0x0620, 0x064A},  // Arabic
      {0x0671, 0x06D3},  // Arabic, further letters
      {0x0E01, 0x0E4E},  // Thai
      {0x10A0, 0x10FF},  // Georgian
      {0x3041, 0x30FF},  // Japanese kana
      {0x3131, 0x318E},  // Korean letters
  };
  for (const Block& block : kBlocks) {
    if (c >= block.first && c <= block.last) return true;
  }
  return false;
}

std::string lowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return text;
}

}  // namespace wedgora
