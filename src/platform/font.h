// The built-in 8 x 16 font: one glyph per printable ASCII character (32 to 126).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/coordinates.h"

namespace wedgora {

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

// Sixteen rows of one glyph, top row first; bit 7 of a row is the leftmost pixel.
using Glyph = std::array<std::uint8_t, kGlyphHeight>;

// The glyph for a byte. Bytes outside 32..126 have no glyph and give an empty cell.
const Glyph& glyphFor(unsigned char c);

// The left edge of a text of `length` characters centred on column `column`: half a cell per
// character to its left, to the nearest pixel with halves to even.
inline std::int32_t centredTextLeft(double column, std::size_t length) {
  return roundHalfEven(column - kGlyphWidth / 2.0 * double(length));
}

// The left edge of a text of `length` characters that ends at column `right` (exclusive).
inline std::int32_t rightAlignedTextLeft(std::int32_t right, std::size_t length) {
  return saturate(std::int64_t(right) - std::int64_t(kGlyphWidth) * std::int64_t(length));
}

}  // namespace wedgora
