// The headless backend: a virtual clock, scripted input and readable pages.
#include "platform/headless.h"

#include <cstdio>
#include <utility>

namespace wedgora {

// The scan code comes from scancodeForChar; modifiers stay 0, so a shifted character needs a Key
// built by hand.
Key Key::of(char c) {
  return Key{std::string(1, c), scancodeForChar(c)};
}
Key Key::extended(int scancode) {
  return Key{extendedKey(scancode), scancode};
}
Key Key::esc() {
  // ASCII 27 is the text an Escape press queues; Enter below queues ASCII 13, a carriage return.
  return Key{std::string(1, char(27)), scan::kEsc};
}
Key Key::enter() {
  return Key{std::string(1, char(13)), scan::kEnter};
}

// Only events added after this call get the new count, because add() copies copies_ into each
// event as it is made.
Script& Script::afterCopy(int copies) {
  copies_ = copies;
  return *this;
}

Script& Script::at(double seconds) {
  time_ = seconds;
  return *this;
}

// The returned reference points into events and lasts only until the next push_back, so each
// caller fills in its fields at once.
ScriptEvent& Script::add(ScriptEvent::Kind kind) {
  ScriptEvent event;
  event.kind = kind;
  event.afterCopy = copies_;
  event.atTime = time_;
  events.push_back(std::move(event));
  return events.back();
}

Script& Script::press(const Key& key) {
  add(ScriptEvent::Kind::kKeyDown).key = key;
  return *this;
}

Script& Script::release(const Key& key) {
  add(ScriptEvent::Kind::kKeyUp).key = key;
  return *this;
}

// Both events carry the same afterCopy and time, so one pumpEvents pass applies the press and the
// release together.
Script& Script::tap(const Key& key) {
  return press(key).release(key);
}

Script& Script::type(std::string_view text) {
  for (char c : text) tap(Key::of(c));
  return *this;
}

Script& Script::move(int x, int y) {
  ScriptEvent& e = add(ScriptEvent::Kind::kMove);
  e.x = x;
  e.y = y;
  return *this;
}

Script& Script::leave() {
  add(ScriptEvent::Kind::kLeave);
  return *this;
}

Script& Script::buttonDown(int button) {
  add(ScriptEvent::Kind::kButtonDown).x = button;
  return *this;
}

Script& Script::buttonUp(int button) {
  add(ScriptEvent::Kind::kButtonUp).x = button;
  return *this;
}

Script& Script::click(int x, int y) {
  return move(x, y).buttonDown(0).buttonUp(0);
}

Script& Script::wheel(int steps) {
  add(ScriptEvent::Kind::kWheel).x = steps;
  return *this;
}

Script& Script::focusLost() {
  add(ScriptEvent::Kind::kFocusLost);
  return *this;
}

Script& Script::focusGained() {
  add(ScriptEvent::Kind::kFocusGained);
  return *this;
}

Script& Script::minimise() {
  add(ScriptEvent::Kind::kMinimised);
  return *this;
}

Script& Script::hide() {
  add(ScriptEvent::Kind::kHidden);
  return *this;
}

Script& Script::closeRequest() {
  add(ScriptEvent::Kind::kCloseRequest);
  return *this;
}

// clock_ and lastProgress_ both begin at startTime, so elapsed() starts at 0 and the stall timer
// starts at construction.
HeadlessPlatform::HeadlessPlatform(Script script, HeadlessOptions options)
    : script_(std::move(script)),
      options_(options),
      clock_(options.startTime),
      lastProgress_(options.startTime) {
  // Only when asked: each reads the clock, which moves it on a step.
  if (options.pace != Pace::kNormal) setPace(options.pace);
  if (options.scanInterval != 0) setScanInterval(options.scanInterval);
}

// The step comes before checkStall, so a loop that only polls the clock still ends: with the
// defaults, five million reads without progress make five virtual seconds and throw.
double HeadlessPlatform::realTime() {
  clock_ += options_.timerStep;
  checkStall();
  return clock_;
}

// Zero or negative ms leave the clock alone but still pump events and check for a stall; 16 ms
// adds 0.016 s.
void HeadlessPlatform::realSleepMs(int ms) {
  if (ms > 0) clock_ += ms / 1000.0;
  pumpEvents();
  checkStall();
}

void HeadlessPlatform::seedRandom(double seed) {
  // The virtual clock always starts at the same reading; the option seed picks the game.
  Platform::seedRandom(seed + double(options_.seed));
}

bool HeadlessPlatform::openWindow(int, int) {
  return !options_.failOpen;
}

// onCopy gets visiblePage(), not the page passed in, and the copy counts as progress for
// checkStall.
void HeadlessPlatform::present(const Page&) {
  ++copies_;
  lastProgress_ = clock_;
  if (onCopy) onCopy(visiblePage(), copies_);
}

void HeadlessPlatform::inject(const ScriptEvent& event) {
  apply(event);
}

// Events are applied strictly in script order: an event that is not yet due holds back every later
// one, even one whose own conditions are met.
void HeadlessPlatform::pumpEvents() {
  while (next_ < script_.events.size()) {
    const ScriptEvent& event = script_.events[next_];
    if (copies_ < event.afterCopy || elapsed() < event.atTime) break;
    ++next_;
    apply(event);
    lastProgress_ = clock_;
  }
}

void HeadlessPlatform::apply(const ScriptEvent& event) {
  InputState& in = input();
  using Kind = ScriptEvent::Kind;
  switch (event.kind) {
    case Kind::kKeyDown:
      // The modifiers travel with the key, which is how Alt+Enter reaches the layer.
      keyPressed({event.key.scancode, event.key.text, event.key.modifiers}, false);
      break;
    case Kind::kKeyUp:
      keyReleased(event.key.scancode);
      break;
    case Kind::kMove:
      in.pointerAt(event.x, event.y);
      break;
    case Kind::kLeave:
      in.pointerLeft();
      break;
    case Kind::kButtonDown:
      in.mouseButton(event.x, true);
      break;
    case Kind::kButtonUp:
      in.mouseButton(event.x, false);
      break;
    case Kind::kWheel:
      in.wheel(event.x);
      break;
    case Kind::kFocusLost:
      in.focus(false);
      break;
    case Kind::kFocusGained:
      in.focus(true);
      break;
    case Kind::kMinimised:
      // As on a desktop: a minimised window loses the keyboard focus as well.
      in.focus(false);
      in.hidden();
      break;
    case Kind::kHidden:
      in.hidden();
      break;
    case Kind::kCloseRequest:
      in.closeRequest();
      break;
  }
}

// The copy count makes the sound belong to the frame after that copy.
void HeadlessPlatform::startClip(int clip, bool heard) {
  sounds_.push_back({clip, copies_, heard});
}

std::string HeadlessPlatform::readSettings() {
  if (!options_.settingsPath.empty()) return readSettingsFile(options_.settingsPath);
  // Without a file, the run's pace and scanning are what the twin reads, so that they hold
  // once the screen opens.
  Settings settings;
  settings.pace = options_.pace;
  settings.scanning = options_.scanInterval;
  return formatSettings(settings);
}

// The write is counted even when settingsPath is empty.
void HeadlessPlatform::writeSettings(const std::string& text) {
  ++settingsWrites_;
  copiesAtLastWrite_ = copies_;
  writeSettingsFile(options_.settingsPath, text);
}

// Progress means a page copy or an applied event; until stallSeconds of virtual time pass without
// either, nothing is checked.
void HeadlessPlatform::checkStall() {
  if (clock_ - lastProgress_ < options_.stallSeconds) return;
  // An event that only waits for its time will come; one that waits for a page copy may not.
  if (!scriptSpent() && copies_ >= script_.events[next_].afterCopy) return;
  // snprintf cuts the message at 159 characters rather than overrunning the buffer.
  char message[160];
  std::snprintf(message, sizeof message,
                "headless run stalled: no page copy after copy %d for %.1f virtual seconds "
                "(virtual time %.3f s, %zu of %zu script events applied)",
                copies_, clock_ - lastProgress_, elapsed(), next_, script_.events.size());
  throw HeadlessStall(message);
}

namespace {

std::uint64_t pictureHash(const Page& picture) {
  // 64-bit FNV-1a; each colour is fed as four bytes, the lowest byte first.
  std::uint64_t hash = 1469598103934665603ull;
  for (Colour c : picture.pixels) {
    for (int shift = 0; shift < 32; shift += 8) {
      hash ^= (c >> shift) & 0xFF;
      hash *= 1099511628211ull;
    }
  }
  return hash;
}

}  // namespace

// With no screen open, the hash is of a default Page instead of visiblePage().
std::uint64_t HeadlessPlatform::visibleHash() const {
  return screenOpen() ? pictureHash(visiblePage()) : pictureHash(Page{});
}

std::uint64_t HeadlessPlatform::presentedHash() const {
  return pictureHash(presentedPicture());
}

}  // namespace wedgora
