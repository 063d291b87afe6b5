// Whole 32-bit values from wider sums and from real arithmetic, for pixel positions and times.
//
// Both saturate: a position far beyond the page stays far beyond it instead of wrapping round
// onto it, and no conversion ever overflows.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace wedgora {

// A sum worked out in 64 bits, brought back into the 32-bit range.
inline std::int32_t saturate(std::int64_t v) {
  return std::int32_t(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

// The nearest integer, halves to even (the default rounding mode); NaN gives 0.
inline std::int32_t roundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  return std::int32_t(std::nearbyint(std::clamp<double>(value, INT_MIN, INT_MAX)));
}

// Whether (x, y) lies inside the rectangle from (left, top) to (right, bottom), edges excluded.
// The game's hover and click tests use it; 64-bit sides keep wide sums from wrapping.
inline bool strictlyInside(std::int64_t x, std::int64_t y, std::int64_t left, std::int64_t top,
                           std::int64_t right, std::int64_t bottom) {
  return left < x && x < right && top < y && y < bottom;
}

}  // namespace wedgora
