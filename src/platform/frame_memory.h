// The frame memory: a page remembers the drawing calls made on it since it was last cleared,
// so that a frame which repeats the last one call for call costs a comparison per call instead
// of the drawing.
//
// A clear starts a new cycle: whatever the page held before no longer matters, so the page
// after the clear and the calls that follow depends on those calls alone. While the calls of
// the new cycle repeat the last cycle's (the same operation, arguments and colour), they are
// not drawn: the page still holds the last cycle's picture, and the memory counts how far the
// repetition goes. At the first call that differs, or when the page is read, the memory brings
// the page to the state it would have had at that point and the cycle goes on drawing from
// there. To get there quickly it keeps a few snapshots: the page at points where earlier
// cycles began to differ (in play: just before the gauge). From a snapshot it copies back only
// the rectangles the calls after that point touched, and draws the calls between the snapshot
// and the point again. A flood fill in a repeated stretch reads the same page as last time,
// so it would set the same pixels; it is skipped like any other call.
//
// It also flags the rows it changed, so that a page copy need compare only those.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/page.h"

namespace wedgora {

// One drawing call, with the colours in force when it was made. Two calls are the same call when
// every field is (and, for text, the characters).
struct DrawCall {
  enum class Op : std::uint8_t { kClear, kPixel, kLine, kBox, kDisc, kArc, kFill, kText };
  Op op = Op::kClear;
  std::uint8_t filled = 0;  // kBox
  int x1 = 0, y1 = 0;       // the first point, a centre, a seed, the text's corner
  int x2 = 0, y2 = 0;       // the second point; x2 is kDisc's and kArc's radius
  Colour colour = 0;        // what the call draws with (kClear: the background)
  Colour border = 0;        // kFill's border
  std::uint32_t textSize = 0;
  // kArc's angles, as the bits of their doubles: -0.0 and 0.0 draw differently.
  std::uint64_t start = 0, end = 0;
};

// The bits of an angle, and the angle of those bits (std::bit_cast, which the web build's C++
// library lacks).
inline std::uint64_t angleBits(double angle) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &angle, sizeof bits);
  return bits;
}
inline double angleFromBits(std::uint64_t bits) {
  double angle = 0;
  std::memcpy(&angle, &bits, sizeof angle);
  return angle;
}

// Draws the call on the page; returns the part of the page it may have changed (clipped to
// the page; for a flood fill, the part it did change).
Rect performCall(Page& page, const DrawCall& call, std::string_view text);

// Whether the memory starts on: the build's choice (CMake option WEDGORA_FRAME_MEMORY).
bool frameMemoryByDefault();

class FrameMemory {
 public:
  // Snapshots kept at most, each a copy of the page.
  static constexpr std::size_t kSnapshots = 2;
  // Calls remembered at most in one cycle: a caller that draws on and on without clearing
  // has its calls drawn as they come, and the memory waits for the next clear.
  static constexpr std::size_t kMostCalls = 1 << 16;

  // Draws the call on the page, or leaves it out when it repeats the last cycle's call at this
  // point; either way the page is afterwards, as far as anyone can see, what it would be had
  // every call been drawn.
  void draw(Page& page, const DrawCall& call, std::string_view text) {
    // The common case, kept short: the call repeats the last cycle's.
    if (repeating_ && call.op != DrawCall::Op::kClear && next_ < calls_.size() &&
        repeats(next_, call, text)) {
      ++next_;
      ++leftOut_;
      return;
    }
    drawAnew(page, call, text);
  }
  // Brings the page up to date before it is read.
  void settle(Page& page);
  // The page was changed behind the memory's back (its bytes handed out, a copy onto it): the
  // memory forgets it until the next clear, and its every row counts as changed.
  void forget(const Page& page);
  // One flag for each row of the page: whether it may have changed since the flags were last
  // cleared (empty before the memory has seen the page).
  std::span<const std::uint8_t> changedRows() const { return changedRows_; }
  bool anyRowChanged() const { return anyChanged_; }
  void clearChangedRows();

  // For tests and measurements: calls left out, and snapshots taken, since the memory began.
  std::uint64_t callsLeftOut() const { return leftOut_; }
  std::uint64_t snapshotsTaken() const { return snapshotsTaken_; }
  // The bytes the memory holds beside the page (snapshots and the call log).
  std::size_t bytesHeld() const;

 private:
  // What a remembered call drew: where, and for text where its characters are in text_.
  struct Drawn {
    Rect touched;
    std::uint32_t textAt = 0;
  };
  struct Snapshot {
    std::size_t at = 0;  // the page after calls_[0, at)
    Page page;
    std::uint64_t lastUse = 0;
  };

  bool repeats(std::size_t k, const DrawCall& call, std::string_view text) const {
    // Field by field rather than memcmp: the call was just built in registers and stored in
    // narrower pieces than memcmp would read it back in, which stalls the processor.
    const DrawCall& was = calls_[k];
    const bool same = (was.op == call.op) & (was.filled == call.filled) & (was.x1 == call.x1) &
                      (was.y1 == call.y1) & (was.x2 == call.x2) & (was.y2 == call.y2) &
                      (was.colour == call.colour) & (was.border == call.border) &
                      (was.textSize == call.textSize) & (was.start == call.start) &
                      (was.end == call.end);
    return same && (call.op != DrawCall::Op::kText || textOf(k) == text);
  }
  std::string_view textOf(std::size_t k) const {
    return std::string_view(text_).substr(areas_[k].textAt, calls_[k].textSize);
  }
  void drawAnew(Page& page, const DrawCall& call, std::string_view text);
  void beginCycle(Page& page);
  // Forgets the calls and snapshots; the page is up to date.
  void stop();
  // Brings the page to the state after calls_[0, at), from where it is now.
  void restoreTo(Page& page, std::size_t at);
  void rememberPoint(const Page& page, std::size_t at);
  void dropSnapshotsAfter(std::size_t at);
  void truncate(std::size_t at);
  void append(const DrawCall& call, std::string_view text, const Rect& touched);
  void fitRows(const Page& page);
  void changed(const Rect& area);

  bool active_ = false;     // a clear has begun a cycle since the memory last forgot
  bool repeating_ = false;  // the cycle so far repeats calls_[0, next_), and is not drawn
  std::size_t next_ = 0;
  // The page holds the state after calls_[0, drawn_): while repeating, the last cycle's picture
  // or the point of the last settle; otherwise the whole log.
  std::size_t drawn_ = 0;
  // The log: the last cycle's calls while repeating, this cycle's once it differs. The calls
  // alone, which every repeated call is compared with, are kept apart from what they drew.
  std::vector<DrawCall> calls_;
  std::vector<Drawn> areas_;
  std::string text_;
  std::vector<Snapshot> snapshots_;
  std::uint64_t uses_ = 0;
  std::vector<std::uint8_t> changedRows_;
  bool anyChanged_ = false;
  std::uint64_t leftOut_ = 0;
  std::uint64_t snapshotsTaken_ = 0;
};

}  // namespace wedgora
