// The backend-neutral half of the layer: pages, colours, primitives, input polls, random draws.
#include "platform/platform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wedgora {

double Platform::timer() {
  return pace_.paced(realTime());
}

void Platform::sleepMs(int ms) {
  realSleepMs(pace_.realSleepMs(ms));
  pointerFreeTick();
}

void Platform::seedRandom(double seed) {
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof seed);
  std::memcpy(&bits, &seed, sizeof bits);
  engine_.seed(bits);
}

double Platform::random() {
  // 53 random bits scaled into [0, 1): never 1, whatever the standard library.
  return double(engine_() >> 11) * 0x1.0p-53;
}

void Platform::setWindowTitle(std::string_view title) {
  title_ = std::string(title.substr(0, kTitleLimit));
  titleChanged();
}

int Platform::openScreen(int mode, int /*depth*/, int pages, int /*flags*/, int /*refresh*/) {
  if (open_) closeScreen();
  if (mode != 18 || pages < 1) return 1;
  if (!openWindow(kScreenWidth, kScreenHeight)) return 1;
  pages_.assign(std::size_t(pages), Page(kScreenWidth, kScreenHeight, 0xFF000000));
  memories_.assign(std::size_t(pages), FrameMemory{});
  lastCopy_ = {-1, -1};
  work_ = 0;
  visible_ = 0;
  visibleIsPresented_ = false;
  layerPictureShown_ = false;
  lockDepth_ = 0;
  open_ = true;
  loadSettings();
  return 0;
}

void Platform::closeScreen() {
  if (!open_) return;
  if (settingsTouched_) rememberSettings();
  closeWindow();
  pages_.clear();
  memories_.clear();
  open_ = false;
}

ScreenInfo Platform::queryScreen() const {
  ScreenInfo info;
  if (!open_) return info;
  info.width = kScreenWidth;
  info.height = kScreenHeight;
  info.depth = 32;
  info.bitsPerPixel = 32;
  info.pitch = kScreenWidth * 4;
  info.rate = 0;
  info.driver = "wedgora";
  return info;
}

void Platform::setWorkPage(int page) {
  if (page >= 0 && page < int(pages_.size())) work_ = page;
}

void Platform::setVisiblePage(int page) {
  if (page >= 0 && page < int(pages_.size()) && page != visible_) {
    visible_ = page;
    visibleIsPresented_ = false;
  }
}

void Platform::copyPage() {
  if (!open_) return;
  // Most of a frame's picture is the same as the last one's: the copy writes only the rows
  // that changed, and the window is told where they are so that it need not look again.
  const bool visibleWasPresented = visibleIsPresented_;
  settled(work_);
  Rect copied = wholePage(pages_[visible_]);
  if (work_ != visible_) {
    copied = copyChanges(pages_[work_], pages_[visible_], rowsToCompare());
    // The copy wrote the visible page behind its memory; the rows it wrote are the copy's own.
    memories_[visible_].forget(pages_[visible_]);
    memories_[visible_].clearChangedRows();
  }
  memories_[work_].clearChangedRows();
  ++copyCount_;
  if (!captions_.empty()) dropOldCaptions(timer());
  if (colourAidOn_) colourAid_.apply(pages_[visible_], aidPicture_);
  ringOnPicture_ = pointerFree_.ringShown();
  if (ringOnPicture_) paintRing();
  const Page& picture = withLayerDrawing(basePicture());
  const bool plain = &picture == &pages_[visible_];
  presentChange_ =
      visibleWasPresented && plain && work_ != visible_ ? copied : wholePage(pages_[visible_]);
  present(picture);
  visibleIsPresented_ = plain;
  captionsStale_ = false;
  // The frame is drawn and shown: a changed setting is written now, between frames.
  if (settingsTouched_) rememberSettings();
}

void Platform::setColourAidOn(bool on) {
  if (on == colourAidOn_) return;
  colourAidOn_ = on;
  colourAidSwitched(on);
  settingChanged();
  visibleIsPresented_ = false;
  if (!open_) return;
  if (on) colourAid_.apply(settled(visible_), aidPicture_);
  if (pointerFree_.ringShown()) paintRing();
  showLayerAgain();
}

const Page& Platform::basePicture() const {
  if (pointerFree_.ringShown()) return ringPicture_;
  return colourAidOn_ ? aidPicture_ : settled(visible_);
}

const Page& Platform::presentedPicture() const {
  static const Page kNoPicture;
  if (!open_) return kNoPicture;
  return layerPictureShown_ ? layerPicture_ : basePicture();
}

void Platform::paintRing() {
  // The ring goes over the picture as the window would show it without the ring.
  ringPicture_ = colourAidOn_ ? aidPicture_ : settled(visible_);
  pointerFree_.drawRing(ringPicture_);
  ringPainted_ = pointerFree_.ringChanges();
  ringOnPicture_ = true;
}

void Platform::pointerFreeTick() {
  pointerFree_.tick(input_, pointerFree_.needsClock() ? realTime() : 0.0);
  if (pointerFree_.ringChanges() == ringPainted_) return;
  ringPainted_ = pointerFree_.ringChanges();
  const bool shown = pointerFree_.ringShown();
  if (!open_ || (!shown && !ringOnPicture_)) return;
  // Between page copies (a screen that waits) the window is shown the ring's move at once.
  if (shown) paintRing();
  ringOnPicture_ = shown;
  showLayerAgain();
}

void Platform::setTargets(std::vector<TargetPoint> targets) {
  pointerFree_.setTargets(std::move(targets));
}

void Platform::setTargetLit(int index, bool lit) {
  pointerFree_.setLit(index, lit);
}

void Platform::setPace(int percent) {
  pace_.set(percent, realTime());
}

void Platform::setScanInterval(double seconds) {
  pointerFree_.setScanInterval(seconds, realTime());
  pointerFreeTick();
}

void Platform::gamepadSampled(const PadState& state) {
  pointerFree_.pad(state, input_, realTime());
  if (pointerFree_.takePanelWanted()) askForPanel();
  pointerFreeTick();
}

bool Platform::switchTapped() {
  if (pointerFree_.scanInterval() <= 0) return false;
  pointerFree_.switchPressed(input_);
  pointerFreeTick();
  return true;
}

Page* Platform::workPage() {
  if (!open_) return nullptr;
  if (work_ == visible_) visibleIsPresented_ = false;  // drawn on while it is shown
  return &pages_[work_];
}

void Platform::setFrameMemoryOn(bool on) {
  if (on == frameMemoryOn_) return;
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    memories_[i].settle(pages_[i]);
    memories_[i].forget(pages_[i]);
  }
  frameMemoryOn_ = on;
  lastCopy_ = {-1, -1};
}

const Page& Platform::settled(int index) const {
  Page& page = pages_[std::size_t(index)];
  memories_[std::size_t(index)].settle(page);
  return page;
}

std::span<const std::uint8_t> Platform::rowsToCompare() {
  // The rows the work page changed since the last copy are the only ones where it can differ
  // from the visible page, when that copy went between the same two pages and nothing was drawn
  // on the visible page since.
  const std::span<const std::uint8_t> rows = memories_[work_].changedRows();
  const bool known = frameMemoryOn_ && lastCopy_ == std::pair{work_, visible_} &&
                     !memories_[visible_].anyRowChanged() &&
                     rows.size() == std::size_t(pages_[work_].height);
  lastCopy_ = {work_, visible_};
  return known ? rows : std::span<const std::uint8_t>{};
}

void Platform::draw(const DrawCall& call, std::string_view text) {
  Page* p = workPage();
  if (!p) return;
  if (frameMemoryOn_) {
    memories_[std::size_t(work_)].draw(*p, call, text);
  } else {
    performCall(*p, call, text);
  }
}

void Platform::setColour(Colour foreground, Colour background, int flags) {
  if (flags != kBackgroundOnly) foreground_ = foreground;
  if (flags != kForegroundOnly) background_ = background;
}

void Platform::clear() {
  draw({.op = DrawCall::Op::kClear, .colour = background_});
}

void Platform::pixel(int x, int y) {
  draw({.op = DrawCall::Op::kPixel, .x1 = x, .y1 = y, .colour = foreground_});
}

void Platform::line(int x1, int y1, int x2, int y2) {
  draw({.op = DrawCall::Op::kLine, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .colour = foreground_});
}

void Platform::box(int x1, int y1, int x2, int y2, bool filled) {
  draw({.op = DrawCall::Op::kBox,
        .filled = filled,
        .x1 = x1,
        .y1 = y1,
        .x2 = x2,
        .y2 = y2,
        .colour = foreground_});
}

void Platform::circle(int x, int y, int r, double start, double end, bool filled,
                      std::optional<Colour> colour) {
  const Colour c = colour.value_or(foreground_);
  if (filled) {
    draw({.op = DrawCall::Op::kDisc, .x1 = x, .y1 = y, .x2 = r, .colour = c});
  } else {
    draw({.op = DrawCall::Op::kArc,
          .x1 = x,
          .y1 = y,
          .x2 = r,
          .colour = c,
          .start = angleBits(start),
          .end = angleBits(end)});
  }
}

void Platform::floodFill(int x, int y, Colour fill, Colour border) {
  draw({.op = DrawCall::Op::kFill, .x1 = x, .y1 = y, .colour = fill, .border = border});
}

int Platform::text(int x, int y, std::string_view s) {
  if (!open_) return 1;
  // A call holds its text's length in 32 bits. From any 32-bit x, a character past 2^29 lies
  // right of every page (8 pixels each), so longer text is cut there.
  const std::string_view shown = s.substr(0, std::size_t(1) << 29);
  draw({.op = DrawCall::Op::kText,
        .x1 = x,
        .y1 = y,
        .colour = foreground_,
        .textSize = std::uint32_t(shown.size())},
       shown);
  return 0;
}

std::uint8_t* Platform::pageAddress() {
  Page* p = workPage();
  if (!p) return nullptr;
  // Whoever holds the bytes may read or write any of them: the page is brought up to date, and
  // its memory forgets it until its next clear.
  memories_[std::size_t(work_)].settle(*p);
  memories_[std::size_t(work_)].forget(*p);
  return reinterpret_cast<std::uint8_t*>(p->pixels.data());
}

std::string Platform::readKey() {
  pumpEvents();
  pointerFreeTick();
  pollLayer();
  return input_.readKey();
}

bool Platform::keyHeld(int scancode) {
  pumpEvents();
  pointerFreeTick();
  pollLayer();
  return input_.keyHeld(scancode, timer());
}

MouseState Platform::pollMouse() {
  pumpEvents();
  pointerFreeTick();
  pollLayer();
  return input_.pollMouse(timer());
}

void Platform::loadClips(const std::vector<Clip>& clips) {
  clips_ = std::make_shared<const SoundBank>(clips);
  clipsLoaded();
}

void Platform::playClip(int clip) {
  if (clips_->has(clip)) startClip(clip, soundOn_);
}

void Platform::setSoundOn(bool on) {
  if (on == soundOn_) return;
  soundOn_ = on;
  soundSwitched(on);
  settingChanged();
}

bool Platform::keyPressed(const LayerKeyPress& press, bool repeat) {
  const bool inTable = press.scancode > 0 && press.scancode < scan::kTableSize;
  const bool kept = inTable && layerKeys_[press.scancode];
  const LayerAction action = layerKeyAction(press);
  if (repeat && (kept || (panelOpen_ && action == LayerAction::kNone))) {
    // A held key switches once, but steps through the panel again and again. The repeats of
    // a key the layer kept stay the layer's, also once the panel that took it has closed. A
    // key held since before the panel opened stays the game's: its repeats are dropped while
    // the panel is open, and its release reaches the game.
    if (kept && panelOpen_ && action == LayerAction::kNone) {
      Settings edited = settingsNow();
      panelDid(panel_.key(press.scancode, edited), edited);
    } else if (kept && action == LayerAction::kNone &&
               PointerFree::keeps(press.scancode, press.modifiers)) {
      pointerFree_.keyDown(press.scancode, true, input_);
      pointerFreeTick();
    }
    return true;
  }
  // With the panel closed, the arrows, 1 to 6 and Enter select and press the game's targets.
  if (action == LayerAction::kNone && !panelOpen_ &&
      PointerFree::keeps(press.scancode, press.modifiers)) {
    layerKeys_[std::size_t(press.scancode)] = true;
    pointerFree_.keyDown(press.scancode, repeat, input_);
    pointerFreeTick();
    return true;
  }
  // While the panel is open every key is the layer's.
  if (action == LayerAction::kNone && !panelOpen_) {
    // The key is the game's now, whatever it was when it last went down (its release may have
    // happened away from the window).
    if (inTable) layerKeys_[press.scancode] = false;
    // Auto-repeat types the key again, as it would on a console.
    input_.keyDown(press.scancode);
    input_.queueKey(std::string(press.text));
    return false;
  }
  if (inTable) layerKeys_[press.scancode] = true;
  if (action == LayerAction::kNone) {
    Settings edited = settingsNow();
    panelDid(panel_.key(press.scancode, edited), edited);
    return true;
  }
  // Holding the key down switches once.
  if (repeat) return true;
  switch (action) {
    case LayerAction::kFullscreen:
      toggleFullscreen();
      break;
    case LayerAction::kSound:
      setSoundOn(!soundOn_);
      break;
    case LayerAction::kColourAid:
      setColourAidOn(!colourAidOn_);
      break;
    case LayerAction::kPanel:
      if (panelOpen_) {
        panelOpen_ = false;
      } else {
        panelAsked_ = true;
      }
      break;
    case LayerAction::kNone:
      break;
  }
  return true;
}

bool Platform::keyReleased(int scancode) {
  if (scancode > 0 && scancode < scan::kTableSize && layerKeys_[scancode]) {
    layerKeys_[scancode] = false;
    return true;
  }
  input_.keyUp(scancode);
  return false;
}

void Platform::pointerMoved(const Viewport& view, int wx, int wy) {
  const PagePoint p = pageAt(view, wx, wy);
  if (p.inside) {
    input_.pointerAt(p.x, p.y);
  } else {
    input_.pointerLeft();
  }
}

}  // namespace wedgora
