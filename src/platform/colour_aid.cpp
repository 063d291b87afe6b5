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

// What a pixel value is to the aid: one of the four looks' fill or outline, undimmed or dimmed.
struct Match {
  int look = -1;  // index into kLooks; -1 for every other colour
  bool fill = false;
  bool dim = false;
};

// The 16 recognised values in a small open-addressing table: most pixels cost one multiply,
// one load and one comparison.
class LookTable {
 public:
  LookTable() {
    for (int i = 0; i < int(kLooks.size()); ++i) {
      add(kLooks[i].fill, {i, true, false});
      add(dimmed(kLooks[i].fill), {i, true, true});
      add(kLooks[i].outline, {i, false, false});
      add(dimmed(kLooks[i].outline), {i, false, true});
    }
  }

  Match find(Colour c) const {
    for (unsigned h = slot(c);; h = (h + 1) % kSize) {
      if (entries_[h].match.look < 0) return {};
      if (entries_[h].value == c) return entries_[h].match;
    }
  }

 private:
  static constexpr unsigned kSize = 64;
  static unsigned slot(Colour c) { return (c * 0x9E3779B1u) >> 26; }

  void add(Colour c, Match match) {
    unsigned h = slot(c);
    while (entries_[h].match.look >= 0) h = (h + 1) % kSize;
    entries_[h] = {c, match};
  }

  struct Entry {
    Colour value = 0;
    Match match;
  };
  std::array<Entry, kSize> entries_{};
};

const LookTable kTable;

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
  picture.pixels.resize(page.pixels.size());  // written whole by the scan below
  const std::size_t count = page.pixels.size();
  // Labels of earlier pictures are told apart by their generation, so the label table is only
  // cleared when the numbers would run out.
  if (label_.size() != count || generation_ > kLastGeneration) {
    label_.assign(count, 0);
    generation_ = 1;
  }
  const int first = generation_;
  const int w = page.width;
  int wedge = first;
  // Plain pointers: the compiler cannot tell the vectors' buffers apart, and would reload them
  // on every pixel.
  const Colour* const from = page.pixels.data();
  Colour* const to = picture.pixels.data();
  int* const label = label_.data();

  Colour plain = 0;  // the last colour found to be no look; no look has alpha 0
  for (std::size_t start = 0; start < count; ++start) {
    // Most of the page is runs of colours that are no look: skipped in a loop of their own.
    // Pixels are copied as the scan passes them; a wedge's pixels further on are painted when
    // the wedge is found, and the scan passes over them.
    while (start < count && from[start] == plain) to[start] = from[start], ++start;
    if (start == count) break;
    const Colour c = from[start];
    if (label[start] >= first) continue;
    const Match match = kTable.find(c);
    if (match.look < 0) {
      to[start] = c;
      plain = c;  // the backdrop comes in long runs of one colour
      continue;
    }
    const AidLook& look = kLooks[std::size_t(match.look)];
    if (!match.fill) {
      to[start] = shade(look.aidOutline, match.dim);
      continue;
    }

    // One wedge: the fill pixels reachable through left, right, up and down neighbours, the
    // way the board fills a wedge inside its outline.
    const int id = wedge++;
    const int h = page.height;
    pixels_.clear();
    pixels_.push_back({int(start % std::size_t(w)), int(start / std::size_t(w))});
    label[start] = id;
    std::int64_t sumX = 0;
    std::int64_t sumY = 0;
    const Colour fill = shade(look.aidFill, match.dim);
    for (std::size_t next = 0; next < pixels_.size(); ++next) {
      const auto [x, y] = pixels_[next];
      const std::size_t p = std::size_t(y) * std::size_t(w) + std::size_t(x);
      sumX += x;
      sumY += y;
      to[p] = fill;
      const auto visit = [&](bool inside, std::size_t q, int qx, int qy) {
        if (!inside || label[q] >= first || from[q] != c) return;
        label[q] = id;
        pixels_.push_back({qx, qy});
      };
      visit(x > 0, p - 1, x - 1, y);
      visit(x + 1 < w, p + 1, x + 1, y);
      visit(y > 0, p - std::size_t(w), x, y - 1);
      visit(y + 1 < h, p + std::size_t(w), x, y + 1);
    }

    // The mark, centred on the wedge's centre of mass and kept inside the wedge's fill.
    const auto size = std::int64_t(pixels_.size());
    if (size < kSmallestMarkedWedge) continue;
    const int cx = int((sumX + size / 2) / size);
    const int cy = int((sumY + size / 2) / size);
    const Colour mark = shade(look.markColour, match.dim);
    for (int dy = -kMarkReach; dy <= kMarkReach; ++dy) {
      for (int dx = -kMarkReach; dx <= kMarkReach; ++dx) {
        if (!markCovers(look.mark, dx, dy) || !page.contains(cx + dx, cy + dy)) continue;
        const std::size_t q = std::size_t(cy + dy) * std::size_t(w) + std::size_t(cx + dx);
        if (label[q] == id) to[q] = mark;
      }
    }
  }
  generation_ = wedge;
}

}  // namespace wedgora
