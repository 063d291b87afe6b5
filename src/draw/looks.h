// The segments' looks: the colours each colour code is drawn in, the game-over dimming of a
// colour, and the table the colour-vision aid is handed at start-up to recognise them by.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/colour_aid.h"
#include "platform/page.h"

namespace wedgora {

struct SegmentLook {
  Colour fill;
  Colour outline;
};

// The empty-slot look: what CIRC and CIRCHI fill each slot with, and the look of code 5.
inline constexpr std::int32_t kEmptyLookCode = 5;

// The look of every colour code: 1 red, 2 green, 3 cyan, 4 amber, 5 the empty slot. Codes the
// game never deals still get a look of their own (grey with a white outline), so a stray value
// shows up on the board instead of passing for a real colour.
SegmentLook segmentLook(std::int32_t code);

// A colour as the game-over dimming leaves it: every byte halved, alpha included. On a single
// byte's value it halves that byte.
constexpr Colour dimmed(Colour c) {
  return (c >> 1) & 0x7F7F7F7Fu;
}

// What the colour-vision aid makes of the four segment colours: a fill chosen to stay apart
// under the common colour-vision deficiencies, a darker outline, and a mark of its own in black
// or white.
struct SegmentAidLook {
  const char* name;  // the game's name for the colour
  Colour aidFill;
  Colour aidOutline;
  Colour markColour;
  AidMark mark;
};
// For codes 1 to 4 at entries 0 to 3.
const std::vector<SegmentAidLook>& segmentAidLooks();

// Wedges smaller than this (a sliver cut off by a line drawn across a pie) get no mark.
inline constexpr int kSmallestMarkedWedge = 150;

// The red of the score line's labels and the title box's headings as the aid shows it: light
// enough to stand 4.5:1 (WCAG's contrast ratio) against the brightest blue behind the labels.
inline constexpr Colour kAidLabelRed = 0xFFFF4040;

// Rims of the green of an available power's button with at least this many pixels get the
// aid's stripes (a button's rim has about 700; the gauge, in the same green, never comes close).
inline constexpr int kSmallestMarkedRim = 400;

// The aid's table, every entry undimmed and dimmed (a dimmed fill never passes for an undimmed
// outline of the same red, green and blue, as dimming halves the alpha too):
// - every segment colour's fill, with its mark, and its outline;
// - the red of the labels, lighter;
// - the green rim of an available power's button, striped in black.
// The empty-slot look and every other colour stay as they are.
std::vector<AidLook> colourAidLooks();

}  // namespace wedgora
