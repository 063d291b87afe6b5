// Fitting the page into a window, mapping the pointer back, and drawing the scaled picture.
#include "platform/viewport.h"

#include <algorithm>
#include <cstring>

namespace wedgora {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// Division rounding toward minus infinity: a pointer one pixel left of the picture must land
// at -1, not be truncated onto column 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::int64_t ceilDiv(std::int64_t a, std::int64_t b) {
  return -floorDiv(-a, b);
}

std::uint32_t* rowAt(std::uint32_t* pixels, int pitchBytes, int y) {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) +
                                          std::ptrdiff_t(y) * pitchBytes);
}

}  // namespace

int Viewport::pageColumn(int drawableX) const {
  return int(floorDiv(std::int64_t(drawableX - picture.x) * pageWidth, picture.width));
}

int Viewport::pageRow(int drawableY) const {
  return int(floorDiv(std::int64_t(drawableY - picture.y) * pageHeight, picture.height));
}

namespace {

// The largest picture of the page's shape that fits the drawable: one side filled, the other
// keeping the page's proportions (rounded down).
Rect fractionalFit(int pageWidth, int pageHeight, int drawableWidth, int drawableHeight) {
  if (std::int64_t(drawableWidth) * pageHeight <= std::int64_t(drawableHeight) * pageWidth) {
    return {0, 0, drawableWidth, int(std::int64_t(drawableWidth) * pageHeight / pageWidth)};
  }
  return {0, 0, int(std::int64_t(drawableHeight) * pageWidth / pageHeight), drawableHeight};
}

// The viewport showing a picture of the given size centred in the drawable; no picture when
// the size is empty.
Viewport placed(Viewport view, int width, int height) {
  if (width <= 0 || height <= 0) return view;
  view.picture = {(view.drawableWidth - width) / 2, (view.drawableHeight - height) / 2, width,
                  height};
  return view;
}

}  // namespace

Viewport fitPage(int pageWidth, int pageHeight, int windowWidth, int windowHeight,
                 int drawableWidth, int drawableHeight) {
  Viewport view;
  view.windowWidth = windowWidth;
  view.windowHeight = windowHeight;
  view.drawableWidth = drawableWidth;
  view.drawableHeight = drawableHeight;
  view.pageWidth = pageWidth;
  view.pageHeight = pageHeight;
  if (pageWidth <= 0 || pageHeight <= 0 || drawableWidth <= 0 || drawableHeight <= 0) {
    return view;
  }
  view.factor = std::min(drawableWidth / pageWidth, drawableHeight / pageHeight);
  if (view.factor >= 1) return placed(view, pageWidth * view.factor, pageHeight * view.factor);
  // Shrunk: the narrower side of the drawable is filled, the other keeps the page's shape.
  const Rect shrunk = fractionalFit(pageWidth, pageHeight, drawableWidth, drawableHeight);
  return placed(view, shrunk.width, shrunk.height);
}

Viewport fitPageOnSmallScreen(int pageWidth, int pageHeight, int windowWidth, int windowHeight,
                              int drawableWidth, int drawableHeight) {
  const Viewport whole =
      fitPage(pageWidth, pageHeight, windowWidth, windowHeight, drawableWidth, drawableHeight);
  if (whole.factor == 0 || (windowWidth >= pageWidth && windowHeight >= pageHeight)) return whole;
  const Rect fraction = fractionalFit(pageWidth, pageHeight, drawableWidth, drawableHeight);
  // The whole factor's picture is at least 85% as wide as the fractional one: 20 w >= 17 f.
  if (20 * std::int64_t(whole.picture.width) >= 17 * std::int64_t(fraction.width)) return whole;
  Viewport view = whole;
  view.factor = 0;
  view.picture = {};
  return placed(view, fraction.width, fraction.height);
}

PagePoint pageAt(const Viewport& view, int wx, int wy) {
  if (view.picture.empty() || view.windowWidth <= 0 || view.windowHeight <= 0) return {};
  // Window coordinates to drawable pixels (twice as many on a HiDPI screen of factor 2).
  const std::int64_t dx = floorDiv(std::int64_t(wx) * view.drawableWidth, view.windowWidth);
  const std::int64_t dy = floorDiv(std::int64_t(wy) * view.drawableHeight, view.windowHeight);
  const Rect& p = view.picture;
  if (dx < p.x || dy < p.y || dx >= std::int64_t(p.x) + p.width ||
      dy >= std::int64_t(p.y) + p.height) {
    return {};
  }
  return {true, view.pageColumn(int(dx)), view.pageRow(int(dy))};
}

namespace {

// Where two rows of w pixels differ: the half-open column range [left, right), or left == w
// when they are equal.
struct Columns {
  int left;
  int right;
};

// True when the rows hold the same pixels. The compare runs in blocks with no early exit inside
// one, which the compiler turns into vector instructions; the web build's C library compares
// byte by byte, and this compare is most of what a frame's page copy costs there.
bool sameRow(const Colour* a, const Colour* b, int w) {
  constexpr int kBlock = 32;
  int x = 0;
  for (; x + kBlock <= w; x += kBlock) {
    Colour differs = 0;
    for (int k = 0; k < kBlock; ++k) differs |= a[x + k] ^ b[x + k];
    if (differs != 0) return false;
  }
  Colour differs = 0;
  for (; x < w; ++x) differs |= a[x] ^ b[x];
  return differs == 0;
}

Columns differingColumns(const Colour* a, const Colour* b, int w) {
  if (sameRow(a, b, w)) return {w, 0};
  int l = 0;
  while (a[l] == b[l]) ++l;
  int r = w;
  while (a[r - 1] == b[r - 1]) --r;
  return {l, r};
}

// Grows a bounding rectangle, kept as edges, row by row.
struct Bounds {
  int left;
  int right = 0;
  int top = -1;
  int bottom = -1;

  void add(int y, Columns c) {
    if (c.left >= c.right) return;
    if (top < 0) top = y;
    bottom = y;
    left = std::min(left, c.left);
    right = std::max(right, c.right);
  }
  Rect rect() const { return top < 0 ? Rect{} : Rect{left, top, right - left, bottom - top + 1}; }
};

}  // namespace

Rect changedArea(const Page& before, const Page& now, const Rect& rows) {
  if (before.width != now.width || before.height != now.height) {
    return wholePage(now);
  }
  const int w = now.width;
  const int top = std::max(rows.y, 0);
  const int end = int(std::min<std::int64_t>(std::int64_t(rows.y) + rows.height, now.height));
  Bounds bounds{w};
  for (int y = top; y < end; ++y) {
    const std::size_t at = std::size_t(y) * std::size_t(w);
    bounds.add(y, differingColumns(before.pixels.data() + at, now.pixels.data() + at, w));
  }
  return bounds.rect();
}

Rect copyChanges(const Page& from, Page& to) {
  return copyChanges(from, to, {});
}

Rect copyChanges(const Page& from, Page& to, std::span<const std::uint8_t> rows) {
  if (from.width != to.width || from.height != to.height) {
    to = from;
    return wholePage(to);
  }
  const int w = from.width;
  const bool everyRow = rows.size() != std::size_t(from.height);
  Bounds bounds{w};
  for (int y = 0; y < from.height; ++y) {
    if (!everyRow && rows[std::size_t(y)] == 0) continue;
    const std::size_t at = std::size_t(y) * std::size_t(w);
    const Columns c = differingColumns(to.pixels.data() + at, from.pixels.data() + at, w);
    if (c.left >= c.right) continue;
    std::memcpy(to.pixels.data() + at + c.left, from.pixels.data() + at + c.left,
                std::size_t(c.right - c.left) * sizeof(Colour));
    bounds.add(y, c);
  }
  return bounds.rect();
}

Rect drawScaled(const Page& page, const Viewport& view, const Rect& area, std::uint32_t* pixels,
                int pitchBytes) {
  const Rect& pic = view.picture;
  if (pic.empty() || page.width != view.pageWidth || page.height != view.pageHeight) return {};
  const int x0 = std::max(area.x, 0);
  const int y0 = std::max(area.y, 0);
  const int x1 = std::min(std::int64_t(area.x) + area.width, std::int64_t(page.width));
  const int y1 = std::min(std::int64_t(area.y) + area.height, std::int64_t(page.height));
  if (x0 >= x1 || y0 >= y1) return {};

  // The picture's columns and rows that show page columns x0..x1-1 and rows y0..y1-1: the
  // first drawable column showing page column x is the least d with d * pageWidth >= x * width.
  const int dx0 = int(ceilDiv(std::int64_t(x0) * pic.width, page.width));
  const int dx1 = int(ceilDiv(std::int64_t(x1) * pic.width, page.width));
  const int dy0 = int(ceilDiv(std::int64_t(y0) * pic.height, page.height));
  const int dy1 = int(ceilDiv(std::int64_t(y1) * pic.height, page.height));
  if (dx0 >= dx1 || dy0 >= dy1) return {};

  std::vector<int> column(std::size_t(dx1 - dx0));
  for (int d = dx0; d < dx1; ++d) column[std::size_t(d - dx0)] = view.pageColumn(pic.x + d);

  const std::size_t rowBytes = std::size_t(dx1 - dx0) * sizeof(std::uint32_t);
  int lastRow = -1;
  std::uint32_t* lastOut = nullptr;
  for (int d = dy0; d < dy1; ++d) {
    std::uint32_t* out = rowAt(pixels, pitchBytes, pic.y + d) + pic.x + dx0;
    const int row = view.pageRow(pic.y + d);
    if (row == lastRow) {
      // A whole factor repeats each page row; copying the row just written is the cheap way.
      std::memcpy(out, lastOut, rowBytes);
      continue;
    }
    const Colour* in = page.pixels.data() + std::size_t(row) * page.width;
    for (std::size_t i = 0; i < column.size(); ++i) out[i] = in[column[i]] | kOpaque;
    lastRow = row;
    lastOut = out;
  }
  return {pic.x + dx0, pic.y + dy0, dx1 - dx0, dy1 - dy0};
}

void fillBlack(const Viewport& view, std::uint32_t* pixels, int pitchBytes) {
  for (int y = 0; y < view.drawableHeight; ++y) {
    std::uint32_t* row = rowAt(pixels, pitchBytes, y);
    std::fill(row, row + view.drawableWidth, kOpaque);
  }
}

}  // namespace wedgora
