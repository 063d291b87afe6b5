// Where the page lands in a window of any size, and where the pointer lands on the page.
//
// The page is scaled by the largest whole factor that fits the window's drawable (crisp
// pixels, every page pixel the same size); only a drawable smaller than the page shrinks it
// by a fraction. The picture is centred and the rest is a black letterbox. A pointer over the
// letterbox is outside the page. Window coordinates (what pointer events use) and drawable
// pixels differ on HiDPI screens, so both sizes are given. No window system is involved here,
// so every backend (and the tests) use the same rules.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/page.h"

namespace wedgora {

struct Viewport {
  int windowWidth = 0;  // window coordinates, as pointer events give them
  int windowHeight = 0;
  int drawableWidth = 0;  // pixels of the window's drawable
  int drawableHeight = 0;
  int pageWidth = 0;
  int pageHeight = 0;
  int factor = 0;  // the whole scale factor; 0 when the page is scaled by a fraction
  Rect picture;    // where the page shows, in drawable pixels; empty when nothing fits

  // The page column shown at this drawable column of the picture (and likewise for rows).
  int pageColumn(int drawableX) const;
  int pageRow(int drawableY) const;
};

// Fits a page into a window whose drawable has the given size in pixels.
Viewport fitPage(int pageWidth, int pageHeight, int windowWidth, int windowHeight,
                 int drawableWidth, int drawableHeight);

// As fitPage, for a window smaller than the page on a screen of many pixels per window unit (a
// phone): there the whole factor is kept only while its picture is at least 85% as wide as the
// largest fractional fit, which is taken otherwise (factor 0), larger or smaller than the page.
// A window at least as large as the page fits as fitPage fits it.
Viewport fitPageOnSmallScreen(int pageWidth, int pageHeight, int windowWidth, int windowHeight,
                              int drawableWidth, int drawableHeight);

// A pointer position on the page, or outside it.
struct PagePoint {
  bool inside = false;
  int x = 0;
  int y = 0;
};

// Maps a pointer at window coordinates (wx, wy) to the page pixel shown under it.
PagePoint pageAt(const Viewport& view, int wx, int wy);

// All of a page's pixels.

// The smallest rectangle of page pixels where `now` differs from `before`, looking only at
// the rows of `rows` (the rest are known to be equal; wholePage(now) looks at every row);
// empty when the two are equal there. Pages of different sizes count as wholly changed.
Rect changedArea(const Page& before, const Page& now, const Rect& rows);

// Copies `from` onto `to` (pages of one size), writing only the rows that differ, and returns
// the smallest rectangle where they differed: empty when they were equal. Pages of different
// sizes are copied whole and count as wholly changed.
Rect copyChanges(const Page& from, Page& to);
// The same, looking only at the rows flagged in `rows` (one flag for each row; empty: every
// row): the caller knows the rest are equal.
Rect copyChanges(const Page& from, Page& to, std::span<const std::uint8_t> rows);

// Draws the part `area` of the page (page pixels) into a 32-bit XRGB drawable, scaled as the
// viewport says, and returns the drawable rectangle it wrote. The alpha byte is forced to
// 0xFF: the page's own alpha (halved by dimming) must never reach the screen.
Rect drawScaled(const Page& page, const Viewport& view, const Rect& area, std::uint32_t* pixels,
                int pitchBytes);

// Fills the whole drawable with black: the letterbox, and the picture before it is drawn.
void fillBlack(const Viewport& view, std::uint32_t* pixels, int pitchBytes);

}  // namespace wedgora
