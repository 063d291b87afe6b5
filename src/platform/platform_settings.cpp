// The layer's settings panel, captions and remembered settings: the part of Platform that
// holds the game while the panel is open and keeps the settings between runs.
#include <algorithm>
#include <string>

#include "platform/font.h"
#include "platform/platform.h"

namespace wedgora {

namespace {

// How often the open panel looks at the mouse and the keys.
constexpr int kPanelPollMs = 10;

// A screen that has copied no page for this long is waiting for the player: captions come and
// go and changed settings are written from its input polls instead of its next page copy.
constexpr double kWaitingAfter = 0.1;

// At most this many captions at once, newest last, on one line.
constexpr std::size_t kMostCaptions = 3;
constexpr std::size_t kCaptionLineLength = 76;
constexpr int kCaptionTop = 457;  // the text's top row, in the bottom band
constexpr Colour kCaptionText = 0xFFFFFF00;
constexpr Colour kCaptionBackdrop = 0xFF000000;

}  // namespace

void Platform::pollLayer() {
  if (panelAsked_) runPanel();
  if (!captionsStale_ && captions_.empty() && !settingsTouched_) return;
  const double now = timer();
  if (copyCount_ != copiesAtLastLook_) {
    // Frames are coming: the next page copy shows the captions and writes the settings.
    copiesAtLastLook_ = copyCount_;
    lastLook_ = now;
    return;
  }
  if (now - lastLook_ < kWaitingAfter) return;
  if (settingsTouched_) rememberSettings();
  if (!captions_.empty()) dropOldCaptions(now);
  if (captionsStale_) showLayerAgain();
}

void Platform::runPanel() {
  panelAsked_ = false;
  if (!open_ || panelOpen_) return;
  panel_.reset();
  panelOpen_ = true;
  panelRedraw_ = true;
  bool buttonHeld = false;
  while (panelOpen_) {
    if (panelRedraw_) {
      panelRedraw_ = false;
      showLayerAgain();
    }
    // The backend handles the window's events meanwhile: keys reach the panel through
    // keyPressed, clicks wait in the input state.
    sleepMs(kPanelPollMs);
    pumpEvents();
    // A click is a press and release of the left button, as on the title box; reading the
    // mouse here takes the presses, so the game never sees them.
    const MouseState mouse = input_.pollMouse(timer());
    if (mouse.result == 0) {
      if ((mouse.buttons & 1) != 0) {
        buttonHeld = true;
      } else if (buttonHeld) {
        buttonHeld = false;
        Settings edited = settingsNow();
        panelDid(panel_.click(mouse.x, mouse.y, edited), edited);
      }
    }
    // The window's close button closes the panel too, and its request reaches the game.
    if (input_.closeRequested()) panelOpen_ = false;
    // No frame is being drawn while the panel is open.
    if (settingsTouched_) rememberSettings();
  }
  showLayerAgain();
  visibleIsPresented_ = false;
}

void Platform::panelDid(SettingsPanel::Outcome outcome, const Settings& edited) {
  switch (outcome) {
    case SettingsPanel::Outcome::kNothing:
      break;
    case SettingsPanel::Outcome::kMoved:
      panelRedraw_ = true;
      break;
    case SettingsPanel::Outcome::kChanged:
      applySettings(edited);
      panelRedraw_ = true;
      break;
    case SettingsPanel::Outcome::kClose:
      panelOpen_ = false;
      break;
  }
}

Settings Platform::settingsNow() const {
  Settings s;
  s.colourAid = colourAidOn_;
  s.sound = soundOn_;
  s.volume = volume_;
  s.captions = captionsOn_;
  s.keepValue = keepingValue_;
  s.kept = kept_;
  s.pace = pace();
  s.scanning = scanInterval();
  return s;
}

void Platform::applySettings(const Settings& s) {
  setColourAidOn(s.colourAid);
  setSoundOn(s.sound);
  setVolume(s.volume);
  setCaptionsOn(s.captions);
  setKeepingValue(s.keepValue);
  if (s.pace != pace()) {
    setPace(s.pace);
    settingChanged();
  }
  if (s.scanning != scanInterval()) {
    setScanInterval(s.scanning);
    settingChanged();
  }
}

void Platform::loadSettings() {
  if (settingsLoaded_) return;
  settingsLoaded_ = true;
  const Settings s = parseSettings(readSettings());
  applySettings(s);
  kept_ = s.kept;
  // What was read is what the backend holds: nothing is written until a setting changes.
  savedSettings_ = formatSettings(settingsNow());
  settingsTouched_ = false;
}

void Platform::settingChanged() {
  settingsTouched_ = true;
  panelRedraw_ = true;
}

void Platform::rememberSettings() {
  settingsTouched_ = false;
  if (!settingsLoaded_) return;
  const std::string text = formatSettings(settingsNow());
  if (text == savedSettings_) return;
  // A write that fails is not tried again until the next change: the game plays on.
  savedSettings_ = text;
  writeSettings(text);
}

void Platform::setVolume(int percent) {
  percent = std::clamp(percent, 0, 100);
  if (percent == volume_) return;
  volume_ = percent;
  volumeChanged(percent);
  settingChanged();
}

void Platform::setCaptionsOn(bool on) {
  if (on == captionsOn_) return;
  captionsOn_ = on;
  if (!on && !captions_.empty()) {
    captions_.clear();
    captionsStale_ = true;
  }
  settingChanged();
}

void Platform::setKeepingValue(bool on) {
  if (on == keepingValue_) return;
  keepingValue_ = on;
  settingChanged();
}

void Platform::offerKeptValue(std::int32_t value) {
  if (value == kept_) return;
  kept_ = value;
  if (keepingValue_) settingChanged();
}

void Platform::showCaption(std::string_view text) {
  if (!captionsOn_ || text.empty()) return;
  const std::string line(text.substr(0, kCaptionLineLength));
  // The same words again are one caption, shown for longer.
  std::erase_if(captions_, [&line](const Caption& c) { return c.text == line; });
  captions_.push_back({line, timer() + kCaptionSeconds});
  if (captions_.size() > kMostCaptions) captions_.erase(captions_.begin());
  captionsStale_ = true;
}

void Platform::dropOldCaptions(double now) {
  if (std::erase_if(captions_, [now](const Caption& c) { return c.until <= now; }) > 0) {
    captionsStale_ = true;
  }
}

const Page& Platform::withLayerDrawing(const Page& base) {
  layerPictureShown_ = panelOpen_ || !captions_.empty();
  if (!layerPictureShown_) return base;
  layerPicture_ = base;
  if (!captions_.empty()) {
    // The newest captions that fit on one line, oldest first, over a black strip.
    std::string line;
    for (auto c = captions_.rbegin(); c != captions_.rend(); ++c) {
      const std::string longer = line.empty() ? c->text : c->text + "   " + line;
      if (longer.size() > kCaptionLineLength) break;
      line = longer;
    }
    const int left = centredTextLeft(layerPicture_.width / 2.0, line.size());
    const int right = left + int(line.size()) * kGlyphWidth;
    drawBox(layerPicture_, left - 4, kCaptionTop - 2, right + 3, kCaptionTop + kGlyphHeight + 1,
            kCaptionBackdrop, true);
    drawText(layerPicture_, left, kCaptionTop, line, kCaptionText);
  }
  if (panelOpen_) panel_.draw(layerPicture_, settingsNow());
  return layerPicture_;
}

void Platform::showLayerAgain() {
  captionsStale_ = false;
  if (!open_) return;
  showAgain(withLayerDrawing(basePicture()));
  visibleIsPresented_ = false;
}

}  // namespace wedgora
