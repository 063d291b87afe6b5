// The colour-vision aid: recognising the segment looks on the page and painting the picture.
#include "platform/colour_aid.h"

#include <cstddef>
#include <cstdint>

namespace wedgora {

namespace {

// The aid's palette keeps every pair of the four fills and the empty look at least 34
// CIEDE2000 apart with normal vision and under simulated protanopia, deuteranopia and
// tritanopia (tools/colour_aid_check.py measures it). Red stays a dark orange, green becomes a
// strong blue, cyan a light sky blue and amber a pale yellow. Marks are white on the two dark
// fills and black on the two light ones.
constexpr std::array<AidLook, 4> kLooks = {{
    {"red", 0xFFC80000, 0xFF640000, 0xFFB45000, 0xFF5A2800, 0xFFFFFFFF, AidMark::kDot},
    {"green", 0xFF00C800, 0xFF006400, 0xFF1428FF, 0xFF0A147F, 0xFFFFFFFF, AidMark::kBar},
    {"cyan", 0xFF00C8C8, 0xFF006464, 0xFF82DCFF, 0xFF416E7F, 0xFF000000, AidMark::kRing},
    {"amber", 0xFFFFC800, 0xFF786400, 0xFFFFECAA, 0xFF7F7655, 0xFF000000, AidMark::kCross},
}};

// Which look a pixel value has: the index into kLooks, and whether it is dimmed.
struct Match {
  int look = -1;
  bool dim = false;
};

Match fillOf(Colour c) {
  for (int i = 0; i < int(kLooks.size()); ++i) {
    if (c == kLooks[i].fill) return {i, false};
    if (c == dimmed(kLooks[i].fill)) return {i, true};
  }
  return {};
}

Match outlineOf(Colour c) {
  for (int i = 0; i < int(kLooks.size()); ++i) {
    if (c == kLooks[i].outline) return {i, false};
    if (c == dimmed(kLooks[i].outline)) return {i, true};
  }
  return {};
}

Colour shade(Colour c, bool dim) {
  return dim ? dimmed(c) : c;
}

}  // namespace

const std::array<AidLook, 4>& aidLooks() {
  return kLooks;
}

bool markCovers(AidMark mark, int dx, int dy) {
  if (dx < -kMarkReach || dx > kMarkReach || dy < -kMarkReach || dy > kMarkReach) return false;
  const int d2 = dx * dx + dy * dy;
  switch (mark) {
    case AidMark::kDot:  // a disc 9 pixels across
      return d2 <= 16;
    case AidMark::kBar:  // 13 pixels wide, 3 high
      return dy >= -1 && dy <= 1;
    case AidMark::kRing:  // 13 pixels across, 2 thick, the fill showing in the middle
      return d2 >= 17 && d2 <= 36;
    case AidMark::kCross:  // two diagonals 2 pixels thick, 11 pixels across
      return dx >= -5 && dx <= 5 && dy >= -5 && dy <= 5 &&
             ((dx - dy >= -1 && dx - dy <= 0) || (dx + dy >= -1 && dx + dy <= 0));
  }
  return false;
}

void ColourAid::apply(const Page& page, Page& picture) {
  picture.width = page.width;
  picture.height = page.height;
  picture.pixels = page.pixels;
  const std::size_t count = page.pixels.size();
  label_.assign(count, -1);
  const int w = page.width;
  int wedges = 0;

  for (std::size_t start = 0; start < count; ++start) {
    const Colour c = page.pixels[start];
    if (label_[start] >= 0) continue;
    const Match outline = outlineOf(c);
    if (outline.look >= 0) {
      picture.pixels[start] = shade(kLooks[outline.look].aidOutline, outline.dim);
      continue;
    }
    const Match fill = fillOf(c);
    if (fill.look < 0) continue;

    // One wedge: the fill pixels reachable through left, right, up and down neighbours, the
    // way the board fills a wedge inside its outline.
    const AidLook& look = kLooks[fill.look];
    const int id = wedges++;
    pixels_.clear();
    pixels_.push_back(int(start));
    label_[start] = id;
    std::int64_t sumX = 0;
    std::int64_t sumY = 0;
    for (std::size_t next = 0; next < pixels_.size(); ++next) {
      const int p = pixels_[next];
      const int x = p % w;
      const int y = p / w;
      sumX += x;
      sumY += y;
      picture.pixels[std::size_t(p)] = shade(look.aidFill, fill.dim);
      const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& n : neighbours) {
        if (!page.contains(n[0], n[1])) continue;
        const std::size_t q = std::size_t(n[1]) * std::size_t(w) + std::size_t(n[0]);
        if (label_[q] >= 0 || page.pixels[q] != c) continue;
        label_[q] = id;
        pixels_.push_back(int(q));
      }
    }

    // The mark, centred on the wedge's centre of mass and kept inside the wedge's fill.
    const auto size = std::int64_t(pixels_.size());
    if (size < kSmallestMarkedWedge) continue;
    const int cx = int((sumX + size / 2) / size);
    const int cy = int((sumY + size / 2) / size);
    for (int dy = -kMarkReach; dy <= kMarkReach; ++dy) {
      for (int dx = -kMarkReach; dx <= kMarkReach; ++dx) {
        if (!markCovers(look.mark, dx, dy) || !page.contains(cx + dx, cy + dy)) continue;
        const std::size_t q = std::size_t(cy + dy) * std::size_t(w) + std::size_t(cx + dx);
        if (label_[q] == id) picture.pixels[q] = shade(look.markColour, fill.dim);
      }
    }
  }
}

}  // namespace wedgora
