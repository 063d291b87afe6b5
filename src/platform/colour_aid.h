// The colour-vision aid: a presentation step that the layer owns (F2 switches it). It takes the
// visible page and paints the picture the window shows, so the game's own page stays exactly
// as the game drew it.
//
// The four segment colours of the board are recognised on the page by their whole 32-bit
// values, fill and outline, undimmed and dimmed (the game-over dimming halves every byte, alpha
// included, so a dimmed fill never passes for an undimmed outline of the same red, green and
// blue). The aid then gives the fills a palette chosen to stay apart under the common
// colour-vision deficiencies, gives the outlines a darker shade of it, and paints a mark into
// every wedge of each colour: a dot, a bar, a ring or a cross, in black or white against the
// fill. The empty-slot look and every other pixel stay as they are.
#pragma once

#include <array>
#include <vector>

#include "platform/page.h"

namespace wedgora {

// The marks, one per segment colour.
enum class AidMark { kDot, kBar, kRing, kCross };

// One segment colour as the board draws it, and what the aid makes of it.
struct AidLook {
  const char* name;  // the game's name for the colour
  Colour fill;       // as drawn on the page
  Colour outline;
  Colour aidFill;  // as the aid presents it
  Colour aidOutline;
  Colour markColour;
  AidMark mark;
};

// Red, green, cyan and amber, in the order of their codes 1 to 4.
const std::array<AidLook, 4>& aidLooks();

// The fill of the empty-slot look, which the aid leaves plain.
inline constexpr Colour kEmptySlotFill = 0xFF0A0A0A;

// A colour as the game-over dimming leaves it: every byte halved.
constexpr Colour dimmed(Colour c) {
  return (c >> 1) & 0x7F7F7F7Fu;
}

// Whether the mark covers the offset (dx, dy) from its centre; marks fit in 13 x 13 pixels.
bool markCovers(AidMark mark, int dx, int dy);
inline constexpr int kMarkReach = 6;

// Wedges smaller than this (a sliver cut off by a line drawn across a pie) get no mark.
inline constexpr int kSmallestMarkedWedge = 150;

class ColourAid {
 public:
  // Paints the picture: the page with the aid applied. `picture` takes the page's size.
  void apply(const Page& page, Page& picture);

 private:
  static constexpr int kLastGeneration = 1 << 30;

  std::vector<int> label_;  // per pixel: the wedge it belongs to; older pictures' are lower
  int generation_ = 1;      // the first wedge number of the next picture
  struct Point {
    int x;
    int y;
  };
  std::vector<Point> pixels_;  // a wedge's pixels while it is being collected
};

}  // namespace wedgora
