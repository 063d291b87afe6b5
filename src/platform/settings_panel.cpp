// The settings panel's entries, help pages, keys, clicks and picture.
#include "platform/settings_panel.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/font.h"
#include "platform/keys.h"

namespace wedgora {

namespace {

constexpr Colour kRim = 0xFF0000FF;
constexpr Colour kInside = 0xFF000000;
constexpr Colour kHeading = 0xFFFF5050;  // a red that reads well on black
constexpr Colour kLabel = 0xFFFFFF00;
constexpr Colour kValue = 0xFFFFFFFF;
constexpr Colour kChosen = 0xFF0000A0;

// The panel's box, its rim 3 pixels wide.
constexpr int kLeft = 16;
constexpr int kTop = 8;
constexpr int kRight = 623;
constexpr int kBottom = 471;
// The corners are inclusive, as drawBox is given last pixels (see the selection bar below): the
// box spans 608 by 464 pixels, and filling a second box inset by kRimWidth leaves a frame 3 pixels
// wide.
constexpr int kRimWidth = 3;

constexpr int kLineStep = 15;
constexpr int kEntryTop = 38;
constexpr int kLabelLeft = 40;
// Values start 30 glyphs right of the labels, which leaves room for the longest label.
constexpr int kValueLeft = kLabelLeft + 30 * kGlyphWidth;
// Help text starts 12 pixels below the line under the last entry.
constexpr int kHelpTop = kEntryTop + kPanelEntries * kLineStep + 12;
constexpr int kFooterTop = kBottom - 22;

// Both lists must be ascending, since stepThrough takes the first entry above or below the current
// value.
constexpr std::array<int, 3> kPaces = {50, 75, 100};
// A scanning interval of exactly 0.0 means off, as value() shows.
constexpr std::array<double, 7> kScanIntervals = {0.0, 0.75, 1.0, 1.5, 2.0, 2.5, 3.0};

// Entry 0 sits at y 38, entry 2 at 68.
int entryTop(int index) {
  return kEntryTop + index * kLineStep;
}

// The next value of a list one step up (+1) or down (-1) from `value`, which need not be in
// the list; with `wrap` the ends go round, without it they stay.
template <typename T, std::size_t N>
T stepThrough(const std::array<T, N>& list, T value, int direction, bool wrap) {
  // Example with kPaces: a hand-edited 80 steps up to 100 and down to 75; 100 up with wrap goes to
  // 50, without wrap it stays 100.
  const int count = int(N);
  if (direction > 0) {
    for (int i = 0; i < count; ++i) {
      if (list[std::size_t(i)] > value) return list[std::size_t(i)];
    }
    return wrap ? list.front() : list.back();
  }
  for (int i = count - 1; i >= 0; --i) {
    if (list[std::size_t(i)] < value) return list[std::size_t(i)];
  }
  return wrap ? list.back() : list.front();
}

std::string onOff(bool on) {
  return on ? "on" : "off";
}

std::string label(PanelEntry entry, int helpPage, int helpPages) {
  switch (entry) {
    case PanelEntry::kHelp:
      return "Help: page " + std::to_string(helpPage + 1) + " of " + std::to_string(helpPages);
    case PanelEntry::kColourAid:
      return "Colour-vision aid (F2)";
    case PanelEntry::kSound:
      return "Sound (M)";
    case PanelEntry::kVolume:
      return "Volume";
    case PanelEntry::kCaptions:
      return "Captions";
    case PanelEntry::kKeepValue:
      return "Keep best between runs";
    case PanelEntry::kPace:
      return "Pace";
    case PanelEntry::kScanning:
      return "Scanning";
    case PanelEntry::kClose:
      return "Close (F1, Esc)";
  }
  // Reached only when entry holds a value outside the enumerators.
  return {};
}

std::string value(PanelEntry entry, const Settings& s, const std::vector<HelpPage>& help,
                  int helpPage) {
  switch (entry) {
    case PanelEntry::kHelp:
      // helpPage_ indexes help only when the list is non-empty; otherwise "none" is shown.
      return help.empty() ? std::string("none") : help[std::size_t(helpPage)].title;
    case PanelEntry::kColourAid:
      return onOff(s.colourAid);
    case PanelEntry::kSound:
      return onOff(s.sound);
    case PanelEntry::kVolume:
      return std::to_string(s.volume) + "%";
    case PanelEntry::kCaptions:
      return onOff(s.captions);
    case PanelEntry::kKeepValue:
      return onOff(s.keepValue);
    case PanelEntry::kPace:
      return std::to_string(s.pace) + "%";
    case PanelEntry::kScanning:
      return s.scanning == 0.0 ? "off" : "every " + formatScanInterval(s.scanning) + " s";
    case PanelEntry::kClose:
      return {};
  }
  return {};
}

}  // namespace

Rect SettingsPanel::entryArea(PanelEntry entry) {
  const int top = entryTop(int(entry));
  // The area is inset by the rim plus 4 pixels (x 23, width 593) and starts one pixel above the
  // text line; being one kLineStep tall, consecutive entries' areas tile with no gap and no
  // overlap, so a click lands in at most one.
  return Rect{kLeft + kRimWidth + 4, top - 1, kRight - kLeft - 2 * (kRimWidth + 4), kLineStep};
}

SettingsPanel::Outcome SettingsPanel::change(Settings& s, int direction, bool wrap) {
  switch (selected()) {
    case PanelEntry::kHelp:
      if (help_.empty()) return Outcome::kNothing;
      // Adding helpPages() before the modulo keeps the page non-negative: from page 0 of 3,
      // stepping down gives (0 - 1 + 3) % 3 = 2.
      helpPage_ = (helpPage_ + direction + helpPages()) % helpPages();
      return Outcome::kMoved;
    case PanelEntry::kColourAid:
      s.colourAid = !s.colourAid;
      break;
    case PanelEntry::kSound:
      s.sound = !s.sound;
      break;
    case PanelEntry::kVolume: {
      // A step lands on the grid of tens, also from a hand-written 45.
      const int next = direction > 0
                           ? (s.volume / kVolumeStep + 1) * kVolumeStep
                           : (s.volume + kVolumeStep - 1) / kVolumeStep * kVolumeStep - kVolumeStep;
      // Traced with steps of ten: 45 up gives 50 and 45 down gives 40; 0 down gives -10, refused;
      // 100 up gives 110, refused by Left/Right but wrapped to 0 by Enter, Space or a click.
      if (next < 0 || (next > 100 && !wrap)) return Outcome::kNothing;
      s.volume = next > 100 ? 0 : next;
      break;
    }
    case PanelEntry::kCaptions:
      s.captions = !s.captions;
      break;
    case PanelEntry::kKeepValue:
      s.keepValue = !s.keepValue;
      break;
    case PanelEntry::kPace:
      s.pace = stepThrough(kPaces, s.pace, direction, true);
      break;
    case PanelEntry::kScanning:
      s.scanning = stepThrough(kScanIntervals, s.scanning, direction, true);
      break;
    case PanelEntry::kClose:
      // Only Enter, Space or a click (up with wrap) close from this entry; Left and Right do
      // nothing here.
      return direction > 0 && wrap ? Outcome::kClose : Outcome::kNothing;
  }
  return Outcome::kChanged;
}

SettingsPanel::Outcome SettingsPanel::key(int scancode, Settings& settings) {
  switch (scancode) {
    case scan::kUp:
      // Adding kPanelEntries - 1 instead of subtracting 1 keeps the index non-negative, so Up from
      // the first entry selects the last.
      selected_ = (selected_ + kPanelEntries - 1) % kPanelEntries;
      return Outcome::kMoved;
    case scan::kDown:
      selected_ = (selected_ + 1) % kPanelEntries;
      return Outcome::kMoved;
    case scan::kLeft:
      return change(settings, -1, false);
    case scan::kRight:
      return change(settings, +1, false);
    case scan::kEnter:
    case scan::kSpace:
      return change(settings, +1, true);
    case scan::kEsc:
    case scan::kF1:
      return Outcome::kClose;
    default:
      return Outcome::kNothing;
  }
}

// x and y are page coordinates. A hit selects the entry and acts as Enter does: it turns a help
// page forward, toggles a switch or closes the panel.
SettingsPanel::Outcome SettingsPanel::click(int x, int y, Settings& settings) {
  for (int i = 0; i < kPanelEntries; ++i) {
    const Rect area = entryArea(PanelEntry(i));
    if (x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height) {
      selected_ = i;
      return change(settings, +1, true);
    }
  }
  return Outcome::kNothing;
}

void SettingsPanel::draw(Page& picture, const Settings& settings) const {
  drawBox(picture, kLeft, kTop, kRight, kBottom, kRim, true);
  drawBox(picture, kLeft + kRimWidth, kTop + kRimWidth, kRight - kRimWidth, kBottom - kRimWidth,
          kInside, true);
  const auto centred = [&picture](int y, std::string_view text, Colour colour) {
    // The centre passed is (16 + 623 + 1) / 2 = 320.0, the middle of the inclusive box.
    drawText(picture, centredTextLeft((kLeft + kRight + 1) / 2.0, text.size()), y, text, colour);
  };
  centred(kTop + 7, "Wedgora: help and settings", kHeading);

  for (int i = 0; i < kPanelEntries; ++i) {
    const PanelEntry entry = PanelEntry(i);
    const int top = entryTop(i);
    if (i == selected_) {
      // The chosen entry: a bar behind it and a pointer before it, not the colour alone.
      const Rect area = entryArea(entry);
      drawBox(picture, area.x, area.y, area.x + area.width - 1, area.y + area.height - 1, kChosen,
              true);
      // The pointer sits two glyph widths left of the label, on the same text line.
      drawText(picture, kLabelLeft - 2 * kGlyphWidth, top - 2, ">", kValue);
    }
    drawText(picture, kLabelLeft, top - 2, label(entry, helpPage_, helpPages()), kLabel);
    drawText(picture, kValueLeft, top - 2, value(entry, settings, help_, helpPage_), kValue);
  }

  if (!help_.empty()) {
    const HelpPage& page = help_[std::size_t(helpPage_)];
    drawText(picture, kLabelLeft - 2 * kGlyphWidth, kHelpTop, "Help, " + page.title + ":",
             kHeading);
    int y = kHelpTop + kLineStep + 4;
    // Lines beyond kHelpLines are not drawn, so a long help page is cut off rather than running
    // into the footer.
    for (std::size_t i = 0; i < page.lines.size() && i < kHelpLines; ++i) {
      drawText(picture, kLabelLeft - 2 * kGlyphWidth, y, page.lines[i], kValue);
      y += kLineStep;
    }
  }
  centred(kFooterTop, "Up/Down choose   Left/Right or Enter change   F1 or Esc close", kLabel);
}

}  // namespace wedgora
