// The frame memory: repeated calls left out, the page brought up to date where they stop.
#include "platform/frame_memory.h"

#include <algorithm>
#include <cstring>

#include "platform/font.h"

namespace wedgora {
namespace {

using i64 = std::int64_t;

Rect around(const Page& page, i64 x, i64 y, i64 r) {
  if (r < 0) return {};
  return clipToPage(page, x - r, y - r, x + r, y + r);
}

void copyArea(const Page& from, Page& to, const Rect& area) {
  for (int y = area.y; y < area.y + area.height; ++y) {
    const std::size_t at = std::size_t(y) * std::size_t(to.width) + std::size_t(area.x);
    std::memcpy(to.pixels.data() + at, from.pixels.data() + at,
                std::size_t(area.width) * sizeof(Colour));
  }
}

Rect unite(const Rect& a, const Rect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x0 = std::min(a.x, b.x);
  const int y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width);
  const int y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Beyond this many calls between a snapshot and the page, their rectangles are copied back as
// one rectangle around them all.
constexpr std::size_t kAreasCopiedOneByOne = 32;

}  // namespace

bool frameMemoryByDefault() {
#if defined(WEDGORA_FRAME_MEMORY) && !WEDGORA_FRAME_MEMORY
  return false;
#else
  return true;
#endif
}

Rect performCall(Page& page, const DrawCall& call, std::string_view text) {
  const i64 x1 = call.x1;
  const i64 y1 = call.y1;
  const i64 x2 = call.x2;
  const i64 y2 = call.y2;
  switch (call.op) {
    case DrawCall::Op::kClear:
      clearPage(page, call.colour);
      return wholePage(page);
    case DrawCall::Op::kPixel:
      drawPixel(page, call.x1, call.y1, call.colour);
      return clipToPage(page, x1, y1, x1, y1);
    case DrawCall::Op::kLine:
      drawLine(page, call.x1, call.y1, call.x2, call.y2, call.colour);
      return clipToPage(page, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                        std::max(y1, y2));
    case DrawCall::Op::kBox:
      drawBox(page, call.x1, call.y1, call.x2, call.y2, call.colour, call.filled);
      return clipToPage(page, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                        std::max(y1, y2));
    case DrawCall::Op::kDisc:
      drawDisc(page, call.x1, call.y1, call.x2, call.colour);
      return around(page, x1, y1, x2);
    case DrawCall::Op::kArc:
      // The lines a negative angle adds run from the centre to a point of the circle.
      drawArc(page, call.x1, call.y1, call.x2, angleFromBits(call.start), angleFromBits(call.end),
              call.colour);
      return around(page, x1, y1, x2);
    case DrawCall::Op::kFill:
      return floodFill(page, call.x1, call.y1, call.colour, call.border);
    case DrawCall::Op::kText:
      drawText(page, call.x1, call.y1, text, call.colour);
      if (text.empty()) return {};
      return clipToPage(page, x1, y1, x1 + i64(text.size()) * kGlyphWidth - 1,
                        y1 + kGlyphHeight - 1);
  }
  return wholePage(page);
}

void FrameMemory::drawAnew(Page& page, const DrawCall& call, std::string_view text) {
  fitRows(page);
  if (call.op == DrawCall::Op::kClear) beginCycle(page);
  if (!active_) {
    changed(performCall(page, call, text));
    return;
  }
  if (repeating_) {
    if (call.op == DrawCall::Op::kClear && next_ < calls_.size() && repeats(next_, call, text)) {
      ++next_;
      ++leftOut_;
      return;
    }
    // The first call that differs. Earlier cycles are likely to differ here again (the gauge
    // moves every frame), so the page at this point is kept.
    restoreTo(page, next_);
    dropSnapshotsAfter(next_);
    rememberPoint(page, next_);
    truncate(next_);
    repeating_ = false;
  }
  const Rect touched = performCall(page, call, text);
  changed(touched);
  if (calls_.size() == kMostCalls) {
    stop();
    return;
  }
  append(call, text, touched);
  drawn_ = calls_.size();
}

void FrameMemory::settle(Page& page) {
  if (active_ && repeating_) restoreTo(page, next_);
}

void FrameMemory::stop() {
  active_ = false;
  repeating_ = false;
  next_ = 0;
  drawn_ = 0;
  // Emptied with their storage: a memory that stopped holds nothing.
  calls_ = std::vector<DrawCall>();
  areas_ = std::vector<Drawn>();
  text_ = std::string();
  snapshots_ = std::vector<Snapshot>();
}

void FrameMemory::forget(const Page& page) {
  stop();
  fitRows(page);
  changed(wholePage(page));
}

void FrameMemory::clearChangedRows() {
  std::fill(changedRows_.begin(), changedRows_.end(), std::uint8_t{0});
  anyChanged_ = false;
}

std::size_t FrameMemory::bytesHeld() const {
  std::size_t bytes =
      calls_.capacity() * sizeof(DrawCall) + areas_.capacity() * sizeof(Drawn) + text_.capacity();
  for (const Snapshot& s : snapshots_) bytes += s.page.pixels.capacity() * sizeof(Colour);
  return bytes;
}

void FrameMemory::beginCycle(Page& page) {
  if (!active_) {
    // The first cycle: nothing to repeat, everything is drawn.
    stop();
    active_ = true;
  } else if (repeating_ && next_ < calls_.size()) {
    // The cycle ended as a shorter repetition of the one before: it becomes the last cycle.
    if (drawn_ > next_) restoreTo(page, next_);
    dropSnapshotsAfter(next_);
    truncate(next_);
  }
  repeating_ = true;
  next_ = 0;
}

void FrameMemory::restoreTo(Page& page, std::size_t at) {
  if (drawn_ == at) return;
  // Before the cycle's first call, the clear, the page's content does not matter.
  if (at == 0) {
    drawn_ = 0;
    return;
  }
  // The latest point at or before `at` the page can start from: where it is, a snapshot, or
  // the cycle's start (its clear paints every pixel).
  std::size_t from = drawn_ < at ? drawn_ : 0;
  Snapshot* source = nullptr;
  for (Snapshot& s : snapshots_) {
    if (s.at <= at && s.at > from) {
      from = s.at;
      source = &s;
    }
  }
  if (source != nullptr) {
    // The page and the snapshot differ only where the calls between their two points drew.
    const std::size_t lo = std::min(source->at, drawn_);
    const std::size_t hi = std::max(source->at, drawn_);
    if (hi - lo > kAreasCopiedOneByOne) {
      Rect all;
      for (std::size_t k = lo; k < hi; ++k) all = unite(all, areas_[k].touched);
      copyArea(source->page, page, all);
      changed(all);
    } else {
      for (std::size_t k = lo; k < hi; ++k) {
        copyArea(source->page, page, areas_[k].touched);
        changed(areas_[k].touched);
      }
    }
    source->lastUse = ++uses_;
  }
  for (std::size_t k = from; k < at; ++k) changed(performCall(page, calls_[k], textOf(k)));
  drawn_ = at;
}

void FrameMemory::rememberPoint(const Page& page, std::size_t at) {
  if (at == 0) return;
  for (Snapshot& s : snapshots_) {
    if (s.at == at) {
      s.lastUse = ++uses_;
      return;
    }
  }
  ++snapshotsTaken_;
  if (snapshots_.size() < kSnapshots) {
    snapshots_.push_back({at, page, ++uses_});
    return;
  }
  Snapshot& oldest =
      *std::min_element(snapshots_.begin(), snapshots_.end(),
                        [](const Snapshot& a, const Snapshot& b) { return a.lastUse < b.lastUse; });
  oldest.at = at;
  oldest.page.width = page.width;
  oldest.page.height = page.height;
  oldest.page.pixels.assign(page.pixels.begin(), page.pixels.end());
  oldest.lastUse = ++uses_;
}

void FrameMemory::dropSnapshotsAfter(std::size_t at) {
  std::erase_if(snapshots_, [at](const Snapshot& s) { return s.at > at; });
}

void FrameMemory::truncate(std::size_t at) {
  calls_.resize(at);
  areas_.resize(at);
  text_.resize(at == 0 ? 0 : areas_[at - 1].textAt + calls_[at - 1].textSize);
}

void FrameMemory::append(const DrawCall& call, std::string_view text, const Rect& touched) {
  areas_.push_back({touched, std::uint32_t(text_.size())});
  text_.append(text);
  calls_.push_back(call);
}

void FrameMemory::fitRows(const Page& page) {
  if (changedRows_.size() == std::size_t(page.height)) return;
  // A page of a new size: every row counts as changed.
  changedRows_.assign(std::size_t(page.height), 1);
  anyChanged_ = true;
}

void FrameMemory::changed(const Rect& area) {
  if (area.empty()) return;
  std::fill_n(changedRows_.begin() + area.y, area.height, std::uint8_t{1});
  anyChanged_ = true;
}

}  // namespace wedgora
