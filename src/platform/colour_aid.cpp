// The colour-vision aid: recognising the colours of its table on the page and painting the
// picture.
#include "platform/colour_aid.h"

#include <cstddef>
#include <cstdint>

namespace wedgora {

bool markCovers(AidMark mark, int dx, int dy) {
  if (dx < -kMarkReach || dx > kMarkReach || dy < -kMarkReach || dy > kMarkReach) return false;
  const int d2 = dx * dx + dy * dy;
  switch (mark) {
    case AidMark::kNone:
    case AidMark::kStripes:
      return false;
    case AidMark::kDot:
      return d2 <= 16;
    case AidMark::kBar:
      return dy >= -1 && dy <= 1;
    case AidMark::kRing:  // the region's own colour shows in the middle
      return d2 >= 17 && d2 <= 36;
    case AidMark::kCross:
      return dx >= -5 && dx <= 5 && dy >= -5 && dy <= 5 &&
             ((dx - dy >= -1 && dx - dy <= 0) || (dx + dy >= -1 && dx + dy <= 0));
  }
  return false;
}

void ColourAid::setLooks(const std::vector<AidLook>& looks) {
  looks_ = looks;
  unsigned size = 64;
  shift_ = 26;
  while (size < 4 * looks_.size()) size *= 2, --shift_;
  entries_.assign(size, Entry{});
  for (std::size_t i = 0; i < looks_.size(); ++i) {
    const Colour c = looks_[i].colour;
    if (find(c) >= 0) continue;
    unsigned h = (c * 0x9E3779B1u) >> shift_;
    while (entries_[h].look >= 0) h = (h + 1) & (size - 1);
    entries_[h] = {c, int(i)};
  }
}

int ColourAid::find(Colour c) const {
  const unsigned mask = unsigned(entries_.size()) - 1;
  for (unsigned h = (c * 0x9E3779B1u) >> shift_;; h = (h + 1) & mask) {
    if (entries_[h].look < 0) return -1;
    if (entries_[h].value == c) return entries_[h].look;
  }
}

void ColourAid::apply(const Page& page, Page& picture) {
  picture.width = page.width;
  picture.height = page.height;
  if (looks_.empty()) {
    picture.pixels = page.pixels;
    return;
  }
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
  int region = first;
  // Plain pointers: the compiler cannot tell the vectors' buffers apart, and would reload them
  // on every pixel.
  const Colour* const from = page.pixels.data();
  Colour* const to = picture.pixels.data();
  int* const label = label_.data();

  // The last colour found in no look; it starts as one that is in none.
  Colour plain = 0;
  while (find(plain) >= 0) ++plain;
  for (std::size_t start = 0; start < count; ++start) {
    // Most of the page is runs of colours in no look: skipped in a loop of their own. Pixels
    // are copied as the scan passes them; a region's pixels further on are painted when the
    // region is found, and the scan passes over them.
    while (start < count && from[start] == plain) to[start] = from[start], ++start;
    if (start == count) break;
    const Colour c = from[start];
    if (label[start] >= first) continue;
    const int index = find(c);
    if (index < 0) {
      to[start] = c;
      plain = c;  // the backdrop comes in long runs of one colour
      continue;
    }
    const AidLook& look = looks_[std::size_t(index)];
    if (look.mark == AidMark::kNone) {
      to[start] = look.shown;
      continue;
    }

    // One region: the pixels of this colour reachable through left, right, up and down
    // neighbours.
    const int id = region++;
    const int h = page.height;
    pixels_.clear();
    pixels_.push_back({int(start % std::size_t(w)), int(start / std::size_t(w))});
    label[start] = id;
    std::int64_t sumX = 0;
    std::int64_t sumY = 0;
    for (std::size_t next = 0; next < pixels_.size(); ++next) {
      const auto [x, y] = pixels_[next];
      const std::size_t p = std::size_t(y) * std::size_t(w) + std::size_t(x);
      sumX += x;
      sumY += y;
      to[p] = look.shown;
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

    const auto size = std::int64_t(pixels_.size());
    if (size < look.smallestMarked) continue;
    if (look.mark == AidMark::kStripes) {
      for (const auto [x, y] : pixels_) {
        if (stripeCovers(x, y))
          to[std::size_t(y) * std::size_t(w) + std::size_t(x)] = look.markColour;
      }
      continue;
    }
    // The mark, centred on the region's centre of mass and kept inside the region.
    const int cx = int((sumX + size / 2) / size);
    const int cy = int((sumY + size / 2) / size);
    for (int dy = -kMarkReach; dy <= kMarkReach; ++dy) {
      for (int dx = -kMarkReach; dx <= kMarkReach; ++dx) {
        if (!markCovers(look.mark, dx, dy) || !page.contains(cx + dx, cy + dy)) continue;
        const std::size_t q = std::size_t(cy + dy) * std::size_t(w) + std::size_t(cx + dx);
        if (label[q] == id) to[q] = look.markColour;
      }
    }
  }
  generation_ = region;
}

}  // namespace wedgora
