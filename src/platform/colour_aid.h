// The colour-vision aid: a presentation step that the layer owns (F2 switches it). It takes the
// visible page and paints the picture the window shows, so the page stays exactly as it was
// drawn.
//
// What the aid looks for comes from a table the program hands it at start-up: colours by their
// whole 32-bit values, and for each what the aid presents instead. A colour without a mark is
// replaced pixel by pixel. A colour with a mark is taken region by region (the pixels of that
// colour reachable through left, right, up and down neighbours): the region is repainted and,
// when it is large enough, carries the mark. Every colour the table does not name stays as it
// is. Without a table the picture is the page.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/page.h"

namespace wedgora {

enum class AidMark {
  kNone,   // the colour is replaced, nothing is marked
  kDot,    // a disc 9 pixels across, centred on the region
  kBar,    // 13 pixels wide, 3 high, centred on the region
  kRing,   // 13 pixels across, 2 thick, centred on the region
  kCross,  // two diagonals 2 pixels thick, 11 pixels across, centred on the region
  // Diagonal stripes across the whole region, 4 pixels on and 4 off: a thin frame becomes a
  // dashed one, where a mark at its centre would miss it.
  kStripes,
};

// One colour the aid recognises, and what it presents instead.
struct AidLook {
  Colour colour;  // as drawn on the page
  Colour shown;   // as the aid presents it
  AidMark mark = AidMark::kNone;
  Colour markColour = 0;
  int smallestMarked = 0;  // regions of fewer pixels get no mark
};

// Whether the mark covers the offset (dx, dy) from its centre; marks fit in 13 x 13 pixels.
// Stripes are no centred mark: see stripeCovers.
bool markCovers(AidMark mark, int dx, int dy);
// Whether the stripes cover the pixel (x, y) of the page.
constexpr bool stripeCovers(int x, int y) {
  return ((x + y) / 4) % 2 == 0;
}
inline constexpr int kMarkReach = 6;

class ColourAid {
 public:
  // The colours to recognise; a colour named twice counts once, at its first entry.
  void setLooks(const std::vector<AidLook>& looks);
  const std::vector<AidLook>& looks() const { return looks_; }

  // Paints the picture: the page with the aid applied. `picture` takes the page's size.
  void apply(const Page& page, Page& picture);

 private:
  static constexpr int kLastGeneration = 1 << 30;

  // The recognised values in a small open-addressing table: most pixels cost one multiply, one
  // load and one comparison.
  int find(Colour c) const;  // index into looks_, or -1
  struct Entry {
    Colour value = 0;
    int look = -1;
  };
  std::vector<AidLook> looks_;
  std::vector<Entry> entries_;  // 64 or more entries (2 to the n), at most a quarter full
  unsigned shift_ = 32;

  std::vector<int> label_;  // per pixel: the region it belongs to; older pictures' are lower
  int generation_ = 1;      // the first region number of the next picture
  struct Point {
    int x;
    int y;
  };
  std::vector<Point> pixels_;  // a region's pixels while it is being collected
};

}  // namespace wedgora
