// Tests of the built-in font: which bytes have glyphs, that glyphs differ and keep to the cell
// layout.
#include <cstdint>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/font.h"
#include "platform/page.h"

namespace wedgora {
namespace {

bool isEmpty(const Glyph& glyph) {
  for (std::uint8_t row : glyph) {
    if (row != 0) return false;
  }
  return true;
}

// First and last rows with ink; -1 for both when the glyph is empty.
std::pair<int, int> inkRows(const Glyph& glyph) {
  int top = -1, bottom = -1;
  for (int row = 0; row < kGlyphHeight; ++row) {
    if (glyph[row] == 0) continue;
    if (top < 0) top = row;
    bottom = row;
  }
  return {top, bottom};
}

std::string describe(int c) {
  return "character " + std::to_string(c) + " '" + char(c) + "'";
}

TEST(FontTest, EveryPrintableCharacterButSpaceHasInk) {
  EXPECT_TRUE(isEmpty(glyphFor(' ')));
  for (int c = 33; c <= 126; ++c) EXPECT_FALSE(isEmpty(glyphFor(c))) << describe(c);
}

TEST(FontTest, BytesOutsidePrintableAsciiGiveAnEmptyCell) {
  for (int c : {0, 31, 127, 200, 255}) EXPECT_TRUE(isEmpty(glyphFor(c))) << "byte " << c;
}

TEST(FontTest, DistinctCharactersHaveDistinctGlyphs) {
  for (int a = 32; a <= 126; ++a) {
    for (int b = a + 1; b <= 126; ++b) {
      EXPECT_NE(glyphFor(a), glyphFor(b)) << describe(a) << " and " << describe(b);
    }
  }
}

// Text advances 8 pixels a character and the game stacks lines 12 pixels apart, so ink must keep
// off the rightmost column and stay within a band of 12 rows, rows 3 to 14.
TEST(FontTest, InkKeepsClearOfNeighbouringCellsAndLines) {
  for (int c = 32; c <= 126; ++c) {
    const Glyph& glyph = glyphFor(c);
    for (int row = 0; row < kGlyphHeight; ++row) {
      EXPECT_EQ(glyph[row] & 0x01, 0) << describe(c) << " row " << row;
      if (row < 3 || row > 14) {
        EXPECT_EQ(glyph[row], 0) << describe(c) << " row " << row;
      }
    }
  }
}

// Letters and digits share a cap height, an x-height, a baseline and a descender depth, so a
// glyph drawn a row too high or too low shows up here.
TEST(FontTest, LettersAndDigitsSitOnTheBaseline) {
  struct Group {
    const char* characters;
    int top, bottom;
  };
  const Group groups[] = {
      {"ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789", 3, 12},  // capitals and digits
      {"Q", 3, 13},                                    // its tail dips below the baseline
      {"bdfhikl", 3, 12},                              // ascenders and the dot of i
      {"t", 4, 12},                                    // t is shorter than the ascenders
      {"acemnorsuvwxz", 6, 12},                        // x-height
      {"gpqy", 6, 14},                                 // descenders
      {"j", 3, 14},                                    // dot and descender
  };
  for (const Group& group : groups) {
    for (const char* p = group.characters; *p != '\0'; ++p) {
      const auto [top, bottom] = inkRows(glyphFor(*p));
      EXPECT_EQ(top, group.top) << describe(*p);
      EXPECT_EQ(bottom, group.bottom) << describe(*p);
    }
  }
}

}  // namespace
}  // namespace wedgora
