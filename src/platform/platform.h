// The raster graphics and input layer: the one interface through which the game draws, reads
// input, keeps time and draws random numbers. Backends (the SDL window, the headless twin)
// implement only the small protected part: opening a window, presenting a page, pumping
// events, the clock and sleeping.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/colour_aid.h"
#include "platform/frame_memory.h"
#include "platform/input_state.h"
#include "platform/layer_keys.h"
#include "platform/page.h"
#include "platform/pointer_free.h"
#include "platform/settings_panel.h"
#include "platform/settings_store.h"
#include "platform/sound.h"
#include "platform/viewport.h"

namespace wedgora {

// What a screen query reports. The game keeps only the width and the height; the rest
// describes the page as it is (32-bit pixels, rows of `pitch` bytes, no known refresh rate).
struct ScreenInfo {
  int width = 0;
  int height = 0;
  int depth = 0;
  int bitsPerPixel = 0;
  int pitch = 0;
  int rate = 0;
  std::string driver;
};

// Flags of setColour: which of the two colours to set.
enum ColourFlag : int { kBothColours = 0, kBackgroundOnly = 1, kForegroundOnly = 2 };

class Platform {
 public:
  static constexpr int kScreenWidth = 640;
  static constexpr int kScreenHeight = 480;
  static constexpr int kTitleLimit = 127;

  Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  virtual ~Platform() = default;

  // --- time and chance ---
  // Seconds, monotonic, never decreasing; at a slower pace it runs at that fraction of real time.
  double timer();
  // Zero or less returns at once; at a slower pace a sleep lasts 1 / pace as long.
  virtual void sleepMs(int ms);
  virtual void seedRandom(double seed);  // seeds from a timer reading
  double random();                       // uniform in [0, 1), never 1

  // --- the window and its pages ---
  void setWindowTitle(std::string_view title);  // only the first 127 characters are used
  // The window's icon, a picture with alpha, set before the screen opens; backends without a
  // window ignore it.
  virtual void setWindowIcon(const Page& icon) { (void)icon; }
  const std::string& windowTitle() const { return title_; }
  // Mode 18 is 640 x 480. Returns 0 on success, non-zero when the screen cannot be opened.
  int openScreen(int mode, int depth, int pages, int flags, int refresh);
  // The game's screen: mode 18 with 24-bit colour asked for, two pages, no flags, the default
  // refresh. Returns what openScreen returns.
  int openGameScreen() { return openScreen(18, 24, 2, 0, 0); }
  void closeScreen();
  bool screenOpen() const { return open_; }
  ScreenInfo queryScreen() const;
  void setWorkPage(int page);
  void setVisiblePage(int page);
  void copyPage();  // work page onto the visible page, then shows it
  const Page& page(int index) const { return settled(index); }
  int workPageIndex() const { return work_; }
  int visiblePageIndex() const { return visible_; }
  int pageCount() const { return int(pages_.size()); }

  // The frame memory (frame_memory.h): calls that repeat the last frame's are not drawn again,
  // and a page copy compares only the rows drawn since the last. Nothing anyone can read
  // changes with it. It starts on unless the build turned it off (WEDGORA_FRAME_MEMORY=OFF);
  // switching it brings every page up to date first.
  void setFrameMemoryOn(bool on);
  bool frameMemoryOn() const { return frameMemoryOn_; }
  // The memory of a page, for tests and measurements.
  const FrameMemory& frameMemory(int page) const { return memories_[page]; }

  // --- colours and primitives; everything draws on the work page ---
  void setColour(Colour foreground, Colour background, int flags);
  Colour foreground() const { return foreground_; }
  Colour background() const { return background_; }
  void clear();  // the work page takes the background colour
  void pixel(int x, int y);
  void line(int x1, int y1, int x2, int y2);
  void box(int x1, int y1, int x2, int y2, bool filled);
  // A disc (filled) or an arc; angles as in drawArc. Without a colour, the foreground is used.
  void circle(int x, int y, int r, double start, double end, bool filled,
              std::optional<Colour> colour = std::nullopt);
  void floodFill(int x, int y, Colour fill, Colour border);
  int text(int x, int y, std::string_view text);  // 0 on success; fails when no screen is open

  // --- direct access to the work page's bytes ---
  // Null when no screen is open. The bytes are the page's until the next drawing call.
  std::uint8_t* pageAddress();
  void lock() { ++lockDepth_; }
  void unlock() {
    if (lockDepth_ > 0) --lockDepth_;
  }
  int lockDepth() const { return lockDepth_; }

  // --- input ---
  std::string readKey();
  bool keyHeld(int scancode);
  MouseState pollMouse();
  // Whether the player looked away since the game last asked: the window lost the keyboard
  // focus, was minimised or was hidden. Asking forgets it. It tells what the input polls have
  // brought in so far and polls nothing itself. A pointer that leaves the window is no loss.
  bool playerLookedAway() { return input_.takeLookedAway(); }

  // --- sound, which the layer owns: M switches it, and it starts on ---
  // The clips the layer can play, numbered from 0; handed over once, before the screen opens.
  void loadClips(const std::vector<Clip>& clips);
  // Plays a clip by its number; it is heard while sound is on. Numbers of no clip are ignored.
  void playClip(int clip);
  bool soundOn() const { return soundOn_; }
  void setSoundOn(bool on);
  // The volume, 0 (silent, with the device still open) to 100 (the clips as made); changes
  // ramp over a few milliseconds. It starts at 100 and is independent of M.
  int volume() const { return volume_; }
  void setVolume(int percent);

  // --- the colour-vision aid, which the layer owns: F2 switches it, and it starts off ---
  // The colours the aid recognises and what it presents instead, handed over at start-up.
  void setColourAidLooks(const std::vector<AidLook>& looks) { colourAid_.setLooks(looks); }
  bool colourAidOn() const { return colourAidOn_; }
  // Switches the aid; an open window shows the last page again at once, with or without it.
  void setColourAidOn(bool on);
  // The picture the window shows: the visible page as the last copy showed it, with the aid
  // painted in while it is on, and the layer's captions and settings panel drawn over it while
  // they show. With all of them off it is the visible page itself.
  const Page& presentedPicture() const;

  // --- the settings panel, which the layer owns: F1 opens and closes it ---
  // Opens the panel at the game's next input poll (the web page's Settings button). While it is
  // open the game is held inside that poll: no frame passes, so its turn and powers keep their
  // time, and no key, click or tap reaches it; closing it returns to exactly where it was.
  void askForPanel() { panelAsked_ = true; }
  // The pages of help the panel shows, handed over at start-up.
  void setHelpPages(std::vector<HelpPage> pages) { panel_.setHelp(std::move(pages)); }
  bool panelOpen() const { return panelOpen_; }

  // --- settings the layer remembers between runs (settings_store.h), read when the screen
  // first opens and written whenever one changes, between frames ---
  bool captionsOn() const { return captionsOn_; }
  void setCaptionsOn(bool on);
  // A few words saying what a sound says, drawn by the layer in the bottom band for
  // kCaptionSeconds while captions are on; nothing while they are off.
  void showCaption(std::string_view text);
  static constexpr double kCaptionSeconds = 2.0;
  // The kept value: one integer the game asks the layer to keep between runs. It is
  // remembered only while the player has asked for it (keep_best); otherwise it is kept only
  // while the program runs, and a run starts with 0. The layer never looks at what it means.
  bool keepingValue() const { return keepingValue_; }
  void setKeepingValue(bool on);
  std::int32_t keptValue() const { return kept_; }
  void offerKeptValue(std::int32_t value);
  // Every remembered setting as it stands.
  Settings settingsNow() const;

  // --- play without a pointer, and the pace, which the layer owns ---
  // The game's click targets as page points, in its order. The arrows, 1 to 6 and Enter (and a
  // gamepad, and one switch) select them and press the left button there; all start lit.
  void setTargets(std::vector<TargetPoint> targets);
  // Whether a target answers now. Scanning visits the lit targets only.
  void setTargetLit(int index, bool lit);
  const std::vector<TargetPoint>& targets() const { return pointerFree_.targets(); }
  int selectedTarget() const { return pointerFree_.selected(); }  // -1 before any selection
  // The pace in percent: 100 (the default), 75 or 50; other values take the nearest.
  void setPace(int percent);
  int pace() const { return pace_.percent(); }
  // Scanning for one switch: seconds a step, 0.75 to 3; 0 (the default) is off.
  void setScanInterval(double seconds);
  double scanInterval() const { return pointerFree_.scanInterval(); }

 protected:
  // The real clock in seconds and a real sleep, which the pace scales into timer and sleepMs.
  virtual double realTime() = 0;
  virtual void realSleepMs(int ms) = 0;
  // A new look at the first gamepad (every backend that reads gamepads samples them in its
  // event pump).
  void gamepadSampled(const PadState& state);
  // A tap anywhere on the web page: with scanning on it is the single switch, a press at the
  // selection, and true tells the backend to drop the tap's own click.
  bool switchTapped();
  // Scanning is on or a gamepad is connected: the layer needs its polls on time even while no
  // input comes (a backend that sleeps until input must not).
  bool layerNeedsPolls() const {
    return pointerFree_.scanInterval() > 0 || pointerFree_.padConnected();
  }

  // Opens the window (title already set). False when it cannot be shown.
  virtual bool openWindow(int width, int height) = 0;
  virtual void closeWindow() = 0;
  // Shows this picture in the window; called once per page copy with the presented picture.
  virtual void present(const Page& picture) = 0;
  // During present: outside this rectangle the picture is, pixel for pixel, the picture handed
  // to the present before (the page copy found where they differ while copying). The whole
  // page when that is not known: the first copy, the colour aid, a page drawn on while shown.
  const Rect& presentChange() const { return presentChange_; }
  // Shows the picture again when the colour aid was switched between page copies; it must not
  // wait or yield (it may run inside an input callback). Window-less backends do nothing.
  virtual void showAgain(const Page& picture) { (void)picture; }
  virtual void colourAidSwitched(bool on) { (void)on; }
  // Moves pending window and input events into input().
  virtual void pumpEvents() = 0;
  virtual void titleChanged() {}

  // The one input path of every backend: key and pointer events in the layer's terms, turned
  // into the input state. A key press (`repeat` for the keyboard's own repeats) goes to the
  // layer's own keys first and otherwise holds its key and queues its text; keyPressed answers
  // true when the layer kept it, and then keyReleased answers true for its release, which
  // the game never sees either.
  bool keyPressed(const LayerKeyPress& press, bool repeat);
  bool keyReleased(int scancode);
  // The pointer at window coordinates (wx, wy) of a window that shows the page as `view` says:
  // over the page, or outside it (on the letterbox, or off the picture).
  void pointerMoved(const Viewport& view, int wx, int wy);
  virtual void toggleFullscreen() {}
  // The clips loaded, shared with a backend's audio thread; empty until loadClips.
  const std::shared_ptr<const SoundBank>& clips() const { return clips_; }
  virtual void clipsLoaded() {}
  // The backend's part of a clip played; `heard` is false while sound is off.
  virtual void startClip(int clip, bool heard) { (void)clip, (void)heard; }
  virtual void soundSwitched(bool on) { (void)on; }
  virtual void volumeChanged(int percent) { (void)percent; }
  // The remembered settings' text where the backend keeps it; "" when there is none (no
  // file, no storage). Writing may fail quietly: the game plays on with what it has.
  virtual std::string readSettings() { return {}; }
  virtual void writeSettings(const std::string& text) { (void)text; }

  InputState& input() { return input_; }
  const Page& visiblePage() const { return settled(visible_); }

 private:
  Page* workPage();
  // Draws the call on the work page, through the frame memory while it is on.
  void draw(const DrawCall& call, std::string_view text = {});
  // The page, brought up to date by its memory: what anyone reading it must see.
  const Page& settled(int index) const;
  // The rows a page copy from the work page to the visible page has to compare, one flag each;
  // empty: every row.
  std::span<const std::uint8_t> rowsToCompare();
  // After every input poll's pump: opens the panel when asked, and on a screen that waits
  // (no page copy for a while) shows captions coming and going and writes changed settings.
  void pollLayer();
  void runPanel();
  void panelDid(SettingsPanel::Outcome outcome, const Settings& edited);
  void applySettings(const Settings& settings);
  void loadSettings();
  void settingChanged();
  void rememberSettings();
  // The visible page, with the aid painted in while it is on.
  const Page& basePicture() const;
  // `base` with the captions and the panel drawn over it, or `base` itself when neither shows.
  const Page& withLayerDrawing(const Page& base);
  void showLayerAgain();
  void dropOldCaptions(double now);

  std::string title_;
  bool open_ = false;
  // Mutable: bringing a page up to date for a reader changes no pixel anyone can see.
  mutable std::vector<Page> pages_;
  mutable std::vector<FrameMemory> memories_;  // one for each page
  bool frameMemoryOn_ = frameMemoryByDefault();
  // The work and visible pages of the last copy; {-1, -1} when the rows changed since are not
  // known.
  std::pair<int, int> lastCopy_{-1, -1};
  int work_ = 0;
  int visible_ = 0;
  // The visible page is the picture last handed to present, untouched since.
  bool visibleIsPresented_ = false;
  Rect presentChange_;
  Colour foreground_ = 0xFFFFFFFF;
  Colour background_ = 0xFF000000;
  int lockDepth_ = 0;
  InputState input_;
  bool soundOn_ = true;
  int volume_ = 100;
  std::shared_ptr<const SoundBank> clips_ = std::make_shared<const SoundBank>();
  bool colourAidOn_ = false;
  ColourAid colourAid_;
  Page aidPicture_;  // the visible page with the aid painted in, while the aid is on
  std::array<bool, scan::kTableSize> layerKeys_{};  // pressed keys the layer kept
  Page layerPicture_;               // the picture with captions or the panel drawn over it
  bool layerPictureShown_ = false;  // the window shows layerPicture_
  bool panelAsked_ = false;
  bool panelOpen_ = false;
  bool panelRedraw_ = false;
  SettingsPanel panel_;
  bool captionsOn_ = false;
  bool keepingValue_ = false;
  std::int32_t kept_ = 0;
  bool settingsLoaded_ = false;
  bool settingsTouched_ = false;  // a setting may have changed since the last write
  std::string savedSettings_;     // the text last written or read
  struct Caption {
    std::string text;
    double until = 0.0;
  };
  std::vector<Caption> captions_;
  bool captionsStale_ = false;  // the window's captions are not captions_
  int copyCount_ = 0;           // page copies so far
  int copiesAtLastLook_ = 0;    // ... when pollLayer last saw them change
  double lastLook_ = 0.0;       // and when that was
  void pointerFreeTick();
  void paintRing();
  Pace pace_;
  PointerFree pointerFree_;
  Page ringPicture_;            // the picture shown with the focus ring, while the ring shows
  int ringPainted_ = 0;         // the ring's changes that the window's picture shows
  bool ringOnPicture_ = false;  // the window's picture has the ring
  std::mt19937_64 engine_{0};
};

}  // namespace wedgora
