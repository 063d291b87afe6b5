// The board's geometry in one place: where the pies, the ring, the power buttons and their bars,
// the bands and the text lines stand. Every column is the middle column plus a fixed even offset
// (so it rounds the same way the middle does); every row is fixed, except those measured from
// the bottom edge. The game works it out once at start-up from the queried screen; the drawing
// and the dialogs work it out from the sizes they are handed.
#pragma once

#include <cstdint>

#include "platform/coordinates.h"
#include "platform/table.h"

namespace wedgora {

inline constexpr std::int32_t kCentreY = 250;  // row of the centre pie, the gauge and the ring
inline constexpr std::int32_t kPieRadius = 45;
inline constexpr std::int32_t kRingOuterRadius = 120;
inline constexpr std::int32_t kRingInnerRadius = 100;
inline constexpr std::int32_t kGaugeRadius = 55;
inline constexpr int kBandSteps = 24;             // the bands' rows from each edge: 0..24
inline constexpr std::int32_t kPanelMargin = 30;  // rows a panel leaves at the top and bottom
inline constexpr std::int32_t kLinePitch = 12;    // text lines follow each other this far apart
inline constexpr std::int32_t kScoreValueRow = kLinePitch;  // the values under their labels

// A pixel position.
struct Spot {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// A power button as BOX takes it: `x` is its middle column, `y` its top row.
struct ButtonPlace {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// A filled box between two corners, both included.
struct BoxPlace {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

struct BoardLayout {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t centreX = 0;  // width / 2 to the nearest integer, ties to even
  Table<Spot, 7> pies;       // board pies 1..6; entry 0 unused
  ButtonPlace clearButton;
  ButtonPlace freezeButton;
  ButtonPlace doubleButton;
  // The bars that lead from the three power pies to their buttons.
  BoxPlace clearBar;
  BoxPlace freezeBar;
  BoxPlace doubleBar;
  // The panel of the pause screen and the title box: the full width, leaving the score line
  // and the bottom band in view.
  BoxPlace panel;
};

// The layout of a screen of this size. Sums are taken in 64 bits and saturated, so sizes near
// the ends of the integers put the board far off the page instead of wrapping onto it.
inline BoardLayout boardLayout(std::int32_t width, std::int32_t height) {
  BoardLayout l;
  l.width = width;
  l.height = height;
  l.centreX = roundHalfEven(width / 2.0);
  const auto column = [&l](std::int64_t offset) { return saturate(l.centreX + offset); };
  // Pie: offset from the middle column, row.
  static constexpr std::int32_t kPies[7][2] = {
      {0, 0},       // entry 0 is never used
      {0, 130},     // top: Clear
      {-100, 190},  // upper left
      {100, 190},   // upper right
      {-100, 310},  // lower left: Freeze
      {100, 310},   // lower right: x2
      {0, 370},     // bottom
  };
  for (int i = 1; i <= 6; ++i) l.pies[i] = {column(kPies[i][0]), kPies[i][1]};
  l.clearButton = {l.centreX, 50, 100, 20};
  l.freezeButton = {column(-120), 370, 100, 30};
  l.doubleButton = {column(120), 370, 100, 30};
  l.clearBar = {column(-10), 60, column(10), 90};
  l.freezeBar = {column(-130), 330, column(-110), 380};
  l.doubleBar = {column(110), 330, column(130), 380};
  l.panel = {0, kPanelMargin, width, saturate(std::int64_t(height) - kPanelMargin)};
  return l;
}

}  // namespace wedgora
