// The segments' looks and the colour-vision aid's table of them.
#include "draw/looks.h"

#include "draw/palette.h"

namespace wedgora {

SegmentLook segmentLook(std::int32_t code) {
  switch (code) {
    case 1:
      return {0xFFC80000, 0xFF640000};  // red
    case 2:
      return {0xFF00C800, 0xFF006400};  // green
    case 3:
      return {0xFF00C8C8, 0xFF006464};  // cyan
    case 4:
      return {0xFFFFC800, 0xFF786400};  // amber
    case kEmptyLookCode:
      return {0xFF0A0A0A, 0xFF323232};
    default:
      return {0xFF787878, 0xFFFFFFFF};  // grey with a white outline
  }
}

const std::vector<SegmentAidLook>& segmentAidLooks() {
  // The aid's palette keeps every pair of the four fills and the empty look at least 34
  // CIEDE2000 apart with normal vision and under simulated protanopia, deuteranopia and
  // tritanopia (tools/colour_aid_check.py measures it). Red stays a dark orange, green becomes a
  // strong blue, cyan a light sky blue and amber a pale yellow. Marks are white on the two dark
  // fills and black on the two light ones.
  static const std::vector<SegmentAidLook> looks = {
      {"red", 0xFFB45000, 0xFF5A2800, 0xFFFFFFFF, AidMark::kDot},
      {"green", 0xFF1428FF, 0xFF0A147F, 0xFFFFFFFF, AidMark::kBar},
      {"cyan", 0xFF82DCFF, 0xFF416E7F, 0xFF000000, AidMark::kRing},
      {"amber", 0xFFFFECAA, 0xFF7F7655, 0xFF000000, AidMark::kCross},
  };
  return looks;
}

std::vector<AidLook> colourAidLooks() {
  std::vector<AidLook> looks;
  for (std::int32_t code = 1; code <= 4; ++code) {
    const SegmentLook look = segmentLook(code);
    const SegmentAidLook& aid = segmentAidLooks()[std::size_t(code - 1)];
    looks.push_back({look.fill, aid.aidFill, aid.mark, aid.markColour, kSmallestMarkedWedge});
    looks.push_back({look.outline, aid.aidOutline});
  }
  looks.push_back({palette::kRed, kAidLabelRed});
  looks.push_back(
      {palette::kGreen, palette::kGreen, AidMark::kStripes, palette::kBlack, kSmallestMarkedRim});

  std::vector<AidLook> table = looks;
  for (AidLook look : looks) {
    look.colour = dimmed(look.colour);
    look.shown = dimmed(look.shown);
    look.markColour = dimmed(look.markColour);
    table.push_back(look);
  }
  return table;
}

}  // namespace wedgora
