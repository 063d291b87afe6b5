// The settings panel that F1 opens: help and the remembered settings, drawn by the layer over
// the picture the window shows, with the built-in font. It knows the entries and how a key or
// a click changes them; the layer (platform.cpp) holds the game while it is open and applies
// what changed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/page.h"
#include "platform/settings_store.h"
#include "platform/viewport.h"

namespace wedgora {

// The entries, top to bottom.
enum class PanelEntry {
  kHelp,
  kColourAid,
  kSound,
  kVolume,
  kCaptions,
  kKeepValue,
  kPace,
  kScanning,
  kClose,
};
inline constexpr int kPanelEntries = int(PanelEntry::kClose) + 1;

// A page of help, handed to the layer by the program it runs: a title and up to kHelpLines
// lines of at most kHelpLineLength characters (the panel is that wide inside).
struct HelpPage {
  std::string title;
  std::vector<std::string> lines;
};
inline constexpr std::size_t kHelpLines = 16;
inline constexpr std::size_t kHelpLineLength = 70;

class SettingsPanel {
 public:
  // What an input did to the panel.
  enum class Outcome {
    kNothing,  // the input meant nothing here
    kMoved,    // the choice or the help page changed: draw again
    kChanged,  // a setting changed: apply it, remember it and draw again
    kClose,    // back to the game
  };

  // Opens at the first entry and the first help page.
  void reset() {
    selected_ = 0;
    helpPage_ = 0;
  }
  // The pages the help entry turns through; without any it shows none.
  void setHelp(std::vector<HelpPage> pages) {
    help_ = std::move(pages);
    helpPage_ = 0;
  }
  int helpPages() const { return int(help_.size()); }

  // A key press by its physical key: Up and Down choose, Left and Right change the entry (the
  // help's page), Enter or Space change it too (and Close closes), F1 and Esc close.
  Outcome key(int scancode, Settings& settings);
  // A click (or a tap) at page pixels: it chooses the entry there and changes it as Enter does.
  Outcome click(int x, int y, Settings& settings);

  // Draws the panel over the picture.
  void draw(Page& picture, const Settings& settings) const;

  PanelEntry selected() const { return PanelEntry(selected_); }
  int helpPage() const { return helpPage_; }

  // Where an entry's line lies on the page: a click anywhere on it chooses it.
  static Rect entryArea(PanelEntry entry);

 private:
  // Changes the chosen entry one step up (+1) or down (-1); `wrap` lets it go round.
  Outcome change(Settings& settings, int direction, bool wrap);

  int selected_ = 0;
  int helpPage_ = 0;
  std::vector<HelpPage> help_;
};

}  // namespace wedgora
