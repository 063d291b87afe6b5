// The colours the tests expect on the page (0xAARRGGBB), written out as numbers.
//
// These are kept apart from the game's own palette (draw/palette.h) on purpose, and this file
// must not include it: an expected colour taken from the palette would follow a wrong palette
// entry, and the test meant to catch that entry would pass. Written out here, a palette entry
// that changes makes every test that sees it fail.
#pragma once

#include "platform/page.h"

namespace wedgora::test {

inline constexpr Colour kBlack = 0xFF000000;
inline constexpr Colour kWhite = 0xFFFFFFFF;
inline constexpr Colour kRed = 0xFFFF0000;
inline constexpr Colour kGreen = 0xFF00FF00;
inline constexpr Colour kBlue = 0xFF0000FF;
inline constexpr Colour kYellow = 0xFFFFFF00;

// The grey ground of the backdrop, also the band of the title box and the pause panel.
inline constexpr Colour kGround = 0xFF1E1E1E;

// The board: a pie's body, the look of an empty slot (also the look of code 5), the grey look
// of codes the game never deals, and the blue ring and bars of the backdrop.
inline constexpr Colour kBody = 0xFF141414;
inline constexpr Colour kEmptyFill = 0xFF0A0A0A;
inline constexpr Colour kEmptyOutline = 0xFF323232;
inline constexpr Colour kGreyFill = 0xFF787878;
inline constexpr Colour kRing = 0xFF000064;

// A colour the game never draws, to paint a page with before the code under test draws on it.
inline constexpr Colour kMarker = 0xFF123456;

}  // namespace wedgora::test
