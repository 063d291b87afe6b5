// The SDL2 backend: the window, its events turned into the layer's input, sleeping, and the
// program's end on SIGINT and SIGTERM.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <utility>

#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/sdl/x11_desktop.h"

namespace wedgora {
namespace {

// Events are fetched from the window system at most this often, however often the game polls.
constexpr std::chrono::milliseconds kPumpInterval{4};

// A long sleep wakes at least this often to handle the window's events and a signal.
constexpr std::chrono::milliseconds kLongestNap{16};

// SDL is pumped at least this often even when the X server has sent nothing, for its own
// upkeep (keeping the screen saver off, say).
constexpr std::chrono::milliseconds kUpkeepInterval{1000};

// The largest window side asked for: a picture of 16384 x 16384 still fits the window surface.
constexpr int kLargestWindowSide = 16384;

// How long the start-up waits for the window manager to frame the window.
constexpr std::chrono::milliseconds kFrameWait{500};

// Sleeps at least this long are the frame pacing's, which wants them to end on time; shorter
// ones are a dialog's polling, which may end a little late and wake less often for it.
constexpr int kPacedSleepMs = 15;

// How long after a switch to or from fullscreen the window manager's focus changes are taken
// as its doing rather than the player's.
constexpr double kFullscreenSettleSeconds = 1.0;

// Linux lets a sleep end up to 50 microseconds late by default, to batch wake-ups. Asked of
// the kernel only when it changes: a frame's sleeps all want the same.
void setTimerSlack(unsigned long nanoseconds) {
#if defined(__linux__)
  static unsigned long current = 50000;
  if (nanoseconds == current) return;
  current = nanoseconds;
  prctl(PR_SET_TIMERSLACK, nanoseconds, 0UL, 0UL, 0UL);
#else
  (void)nanoseconds;
#endif
}

// The signal that asked the program to end, set by the handler and acted on by the main
// thread, which alone may close the window.
volatile std::sig_atomic_t gEndSignal = 0;

// Ends the program the default way of this signal, as if it had never been caught.
[[noreturn]] void endBySignal(int sig) {
  std::signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  std::raise(sig);
  _exit(128 + sig);
}

// The orderly end closes the window, which waits on the display server: a server that has
// stopped answering (a stalled compositor, a dead ssh -X link) would hold the end back for as
// long as it hangs. So the handler also starts a watchdog timer, and when the orderly end has
// not come within this time the timer's signal ends the program by the received signal itself.
// (A timer rather than a thread: the game stays single-threaded, and a timer is armed safely
// from a signal handler.)
constexpr long kOrderlyEndGraceNs = 500'000'000;

timer_t gWatchdog{};
volatile std::sig_atomic_t gWatchdogReady = 0;

int watchdogSignal() {
  return SIGRTMIN;
}

extern "C" void onWatchdog(int) {
  if (const int sig = gEndSignal; sig != 0) endBySignal(sig);
}

void startWatchdog() {
  if (gWatchdogReady) return;
  struct sigaction action {};
  action.sa_handler = onWatchdog;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  if (sigaction(watchdogSignal(), &action, nullptr) != 0) return;
  struct sigevent event {};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = watchdogSignal();
  if (timer_create(CLOCK_MONOTONIC, &event, &gWatchdog) == 0) gWatchdogReady = 1;
}

extern "C" void onEndSignal(int sig) {
  if (gEndSignal != 0) {
    // A second signal while the first is being handled: end at once, the default way.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  gEndSignal = sig;
  if (gWatchdogReady) {
    struct itimerspec once {};
    once.it_value.tv_nsec = kOrderlyEndGraceNs;
    timer_settime(gWatchdog, 0, &once, nullptr);  // safe in a signal handler
  }
}

constexpr std::array<int, 2> kEndSignals = {SIGINT, SIGTERM};

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The video drivers SDL may try, or false when no display can show a window. Left to itself,
// SDL 2.26 with no display silently opens an invisible "offscreen" window, and its Wayland
// probe (libwayland) writes a complaint about XDG_RUNTIME_DIR straight to standard error, which
// must carry our report alone. So the display is looked for before SDL starts, and SDL is only
// offered the drivers whose display is there.
bool chooseVideoDrivers(std::string& drivers) {
  drivers.clear();
  // A driver the user named for SDL is their choice (an offscreen one is refused later).
  if (isSet("SDL_VIDEODRIVER")) return true;
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
  if (isSet("DISPLAY")) drivers = "x11";
  // libwayland finds a socket named by a bare name in XDG_RUNTIME_DIR, and without that folder
  // it writes "error: XDG_RUNTIME_DIR is invalid or not set" to standard error: no Wayland then.
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat folder {};
  if (isSet("WAYLAND_DISPLAY") &&
      (wayland[0] == '/' ||
       (isSet("XDG_RUNTIME_DIR") && stat(runtime, &folder) == 0 && S_ISDIR(folder.st_mode)))) {
    drivers += drivers.empty() ? "wayland" : ",wayland";
  }
  return !drivers.empty();
#else
  return true;  // elsewhere the desktop is always there
#endif
}

// Drivers that make windows nobody sees ("evdev" is the dummy one reading keyboards): a window
// there is no window at all.
bool isInvisibleDriver(const char* name) {
  return name == nullptr || std::strcmp(name, "offscreen") == 0 ||
         std::strcmp(name, "dummy") == 0 || std::strcmp(name, "evdev") == 0;
}

int buttonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

struct SdlPlatform::Impl {
  explicit Impl(SdlPlatform& platform, InputState& input) : platform(platform), input(input) {}

  bool open(int width, int height);
  void close();
  void checkEndSignal();
  void handleEvent(const SDL_Event& event);
  void handleWindowEvent(const SDL_WindowEvent& event);
  void mapPointer(int wx, int wy);
  void requeryPointer();
  void toggleFullscreen();
  void fitOnScreen();
  void applyIcon();

  SdlPlatform& platform;
  InputState& input;
  bool started = false;  // SDL's video is running
  SDL_Window* window = nullptr;
  SdlScreen screen;
  SdlAudio audio;
  SdlGamepads pads;
  bool padConnected = false;  // the layer was last told of a connected gamepad
  Page icon;                  // the window's icon, kept for every window opened
  std::array<struct sigaction, kEndSignals.size()> oldActions{};
  bool handlersInstalled = false;
  bool pointerInWindow = false;
  int pointerX = 0;  // the pointer's last position, in window coordinates
  int pointerY = 0;
  void pump(std::chrono::steady_clock::time_point now, bool sdlToo);
  XConnection x;  // the X server's socket, asked whether it sent anything before SDL is pumped
  std::chrono::steady_clock::time_point lastPump;    // the X server last asked for events
  std::chrono::steady_clock::time_point lastUpkeep;  // SDL last pumped
  // SDL has talked to the X server since it last pumped (a present waits for a reply), and
  // Xlib's library below may hold events read meanwhile that neither the socket nor Xlib's
  // queue shows: the next pump must be SDL's own.
  bool mustPump = true;
  int windowedWidth = 0;  // the window's size and place before it went fullscreen
  int windowedHeight = 0;
  int windowedX = 0;
  int windowedY = 0;
  bool windowedMaximized = false;
  // Until this timer reading, a focus loss or a hidden window comes from switching fullscreen.
  double fullscreenSettledAt = 0.0;
  bool fullscreenByHand = false;  // screen-sized by us, there being no window manager
};

bool SdlPlatform::Impl::open(int width, int height) {
  close();
  std::string drivers;
  if (!chooseVideoDrivers(drivers)) return false;
  if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  // SIGINT and SIGTERM are ours, and closing the window is a request to the game, not the end:
  // otherwise SDL turns all three into the same quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SDL_Quit();
    return false;
  }
  started = true;
  // Gamepads are a help, not a need: without them the game plays on.
  pads.start();

  const char* driver = SDL_GetCurrentVideoDriver();
  if (isInvisibleDriver(driver)) {
    close();
    return false;
  }
  // On X11 the window surface goes through shared memory, which is cheap with or without a
  // GPU; left to itself SDL would load OpenGL just to decide, at a cost of some 90 MB.
  const bool x11 = std::strcmp(driver, "x11") == 0;
  if (x11) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  window = SDL_CreateWindow(platform.windowTitle().c_str(), SDL_WINDOWPOS_CENTERED,
                            SDL_WINDOWPOS_CENTERED, width, height,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window || !screen.open(window, x11)) {
    close();
    return false;
  }
  // Larger windows cannot have a picture (see SdlScreen): a window manager keeps to this, a
  // bare X server lets any client resize the window past it.
  SDL_SetWindowMaximumSize(window, kLargestWindowSide, kLargestWindowSide);
  fitOnScreen();
  applyIcon();
  // The window is open: from now on a lost display or window is reported by us, in one line
  // (a failure to open stays the run-time error alone).
  reportLostDisplay(window);
  x = xConnection(window);
  mustPump = true;
  // Keys come from key events; text input would pop up input methods for nothing.
  SDL_StopTextInput();

  gEndSignal = 0;
  startWatchdog();
  struct sigaction action {};
  action.sa_handler = onEndSignal;
  // Interrupted reads and writes of the X connection carry on; waits end within a slice.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
    sigaction(kEndSignals[i], &action, &oldActions[i]);
  }
  handlersInstalled = true;

  // Sound comes after the window, and the game plays on silent without it.
  audio.open(platform.clips());
  fullscreenByHand = false;
  input.focus((SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0);
  requeryPointer();
  return true;
}

void SdlPlatform::Impl::close() {
  audio.close();
  pads.stop();
  if (window) reportLostDisplay(nullptr);
  screen.close();
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  x = XConnection{};
  // SDL_Quit would wait for an audio thread that the sound library holds; the process ends
  // soon, with the rest of SDL released.
  if (started && audio.abandoned()) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (started && !audio.abandoned()) SDL_Quit();
  started = false;
  if (handlersInstalled) {
    for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
      sigaction(kEndSignals[i], &oldActions[i], nullptr);
    }
  }
  handlersInstalled = false;
}

void SdlPlatform::Impl::checkEndSignal() {
  const int sig = gEndSignal;
  if (sig == 0) return;
  // Close the window first, then end the way the signal would have ended us (the watchdog
  // does it if the display server keeps the close waiting).
  close();
  endBySignal(sig);
}

void SdlPlatform::Impl::mapPointer(int wx, int wy) {
  pointerInWindow = true;
  pointerX = wx;
  pointerY = wy;
  platform.pointerMoved(screen.viewport(), wx, wy);
}

void SdlPlatform::Impl::requeryPointer() {
  int x = 0;
  int y = 0;
  SDL_GetMouseState(&x, &y);
  if (SDL_GetMouseFocus() == window) {
    mapPointer(x, y);
  } else {
    pointerInWindow = false;
    input.pointerLeft();
  }
}

void SdlPlatform::Impl::applyIcon() {
  if (!window || icon.pixels.empty()) return;
  // SDL copies the picture; the surface only lends it our pixels (0xAARRGGBB words).
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon.pixels.data(), icon.width, icon.height, 32, icon.width * int(sizeof(Colour)),
      SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

void SdlPlatform::Impl::fitOnScreen() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0) return;
  // The window manager frames the window once it has it; wait for the frame's width, briefly
  // (with no window manager there is no frame).
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  if (hasWindowManager(window)) {
    const auto until = std::chrono::steady_clock::now() + kFrameWait;
    while (!frameKnown(window) && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      SDL_PumpEvents();
    }
    SDL_PumpEvents();  // SDL learns the frame's width from the events that announced it
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) {
      top = left = bottom = right = 0;
    }
  }
  const int roomWidth = usable.w - left - right;
  const int roomHeight = usable.h - top - bottom;
  if (roomWidth <= 0 || roomHeight <= 0) return;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (width > roomWidth || height > roomHeight) {
    // Too small a screen for the framed window: a smaller window, the size of the picture the
    // room would show, shows the page shrunk (the pointer still lands where the picture shows
    // it).
    const Rect fit = fitPage(Platform::kScreenWidth, Platform::kScreenHeight, roomWidth, roomHeight,
                             roomWidth, roomHeight)
                         .picture;
    if (fit.empty()) return;
    width = fit.width;
    height = fit.height;
    SDL_SetWindowSize(window, width, height);
  }
  // The whole framed window inside the usable area: where the window manager put it if it
  // fits there, centred in the area otherwise. SDL places the window's inside, not its frame.
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  const bool inside = x - left >= usable.x && y - top >= usable.y &&
                      x + width + right <= usable.x + usable.w &&
                      y + height + bottom <= usable.y + usable.h;
  if (!inside) {
    SDL_SetWindowPosition(window, usable.x + left + (roomWidth - width) / 2,
                          usable.y + top + (roomHeight - height) / 2);
  }
}

void SdlPlatform::Impl::toggleFullscreen() {
  fullscreenSettledAt = platform.timer() + kFullscreenSettleSeconds;
  const Uint32 flags = SDL_GetWindowFlags(window);
  if (fullscreenByHand) {
    // Back from our own fullscreen: the frame, size and place the window had.
    fullscreenByHand = false;
    SDL_SetWindowSize(window, windowedWidth, windowedHeight);
    SDL_SetWindowPosition(window, windowedX, windowedY);
    SDL_SetWindowBordered(window, SDL_TRUE);
    return;
  }
  if ((flags & SDL_WINDOW_FULLSCREEN) == 0) {
    SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
    SDL_GetWindowPosition(window, &windowedX, &windowedY);
    windowedMaximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    if (hasWindowManager(window)) {
      SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
      return;
    }
    // Fullscreen is the window manager's to give: with none (a bare X server) SDL would
    // believe the window screen-sized while it keeps its size, and draw the picture off
    // centre. So the window covers the screen by hand: no frame, at the screen's corner, at
    // its size.
    SDL_Rect screenArea;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screenArea) != 0) return;
    fullscreenByHand = true;
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, screenArea.x, screenArea.y);
    SDL_SetWindowSize(window, screenArea.w, screenArea.h);
    return;
  }
  SDL_SetWindowFullscreen(window, 0);
  // With no window manager (a bare X server) nobody gives the window its size back and SDL
  // goes on believing in the fullscreen size, drawing the picture off centre: set the size the
  // window had. A window manager restores it anyway, a maximised window included.
  if (!windowedMaximized) SDL_SetWindowSize(window, windowedWidth, windowedHeight);
}

void SdlPlatform::Impl::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      pads.handle(event);
      break;
    case SDL_KEYDOWN: {
      const SDL_Keysym& key = event.key.keysym;
      // The layout is asked at every press: the player may switch it at any time.
      const std::string text = keyText(key, layoutTypesLatin());
      platform.keyPressed({set1Scancode(key.scancode), text, layerModifiers(key.mod)},
                          event.key.repeat != 0);
      break;
    }
    case SDL_KEYUP:
      // SDL lets go of every held key when the focus leaves the window, just before it says
      // the focus left: those keys went up elsewhere, which is no release in the game.
      if (SDL_GetKeyboardFocus() != window) break;
      platform.keyReleased(set1Scancode(event.key.keysym.scancode));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.windowID == SDL_GetWindowID(window)) {
        mapPointer(event.motion.x, event.motion.y);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = buttonIndex(event.button.button);
      if (button < 0) break;
      mapPointer(event.button.x, event.button.y);
      input.mouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL: {
      const int steps = event.wheel.y;
      input.wheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
      break;
    }
    case SDL_WINDOWEVENT:
      handleWindowEvent(event.window);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      screen.redraw();
      break;
    default:
      // SDL_QUIT included: the window's close button arrives as its own window event, and
      // the signals that SDL would report as a quit are handled by us.
      break;
  }
}

void SdlPlatform::Impl::handleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      screen.reshow();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      // A new size moves the picture: draw it again and find the pointer on it again.
      screen.redraw();
      if (pointerInWindow) mapPointer(pointerX, pointerY);
      break;
    case SDL_WINDOWEVENT_ENTER:
      requeryPointer();
      break;
    case SDL_WINDOWEVENT_LEAVE:
      pointerInWindow = false;
      input.pointerLeft();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      input.focus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      input.focus(false);
      // Switching fullscreen may take the focus away and give it back; that is the game's own
      // window at work, not the player looking away.
      if (platform.timer() < fullscreenSettledAt) input.notLookingAway();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      input.hidden();
      if (platform.timer() < fullscreenSettledAt) input.notLookingAway();
      break;
    case SDL_WINDOWEVENT_CLOSE:
      // The close button asks the game; the window stays until the game ends.
      input.closeRequest();
      break;
    default:
      break;
  }
}

SdlPlatform::SdlPlatform() : impl_(std::make_unique<Impl>(*this, input())) {}

SdlPlatform::~SdlPlatform() {
  impl_->close();
}

double SdlPlatform::realTime() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool SdlPlatform::openWindow(int width, int height) {
  return impl_->open(width, height);
}

void SdlPlatform::closeWindow() {
  impl_->close();
}

void SdlPlatform::present(const Page& picture) {
  impl_->checkEndSignal();
  impl_->screen.present(picture, presentChange());
  impl_->mustPump = true;
}

void SdlPlatform::showAgain(const Page& picture) {
  impl_->screen.present(picture, wholePage(picture));
  impl_->mustPump = true;
}

void SdlPlatform::setWindowIcon(const Page& icon) {
  impl_->icon = icon;
  impl_->applyIcon();
}

void SdlPlatform::toggleFullscreen() {
  if (impl_->window) impl_->toggleFullscreen();
  impl_->mustPump = true;
}

void SdlPlatform::clipsLoaded() {
  if (impl_->window) impl_->audio.open(clips());
}

void SdlPlatform::startClip(int clip, bool heard) {
  if (heard) impl_->audio.play(clip);
}

void SdlPlatform::soundSwitched(bool on) {
  impl_->audio.setMuted(!on);
}

void SdlPlatform::volumeChanged(int percent) {
  impl_->audio.setVolume(percent);
}

namespace {

std::string desktopSettingsPath() {
  return settingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

}  // namespace

std::string SdlPlatform::readSettings() {
  return readSettingsFile(desktopSettingsPath());
}

void SdlPlatform::writeSettings(const std::string& text) {
  writeSettingsFile(desktopSettingsPath(), text);
}

void SdlPlatform::titleChanged() {
  if (impl_->window) SDL_SetWindowTitle(impl_->window, windowTitle().c_str());
  impl_->mustPump = true;
}

void SdlPlatform::Impl::pump(std::chrono::steady_clock::time_point now, bool sdlToo) {
  lastPump = now;
  if (sdlToo || mustPump || now - lastUpkeep >= kUpkeepInterval) {
    SDL_PumpEvents();
    lastUpkeep = now;
    mustPump = false;
  }
  SDL_Event event;
  bool handled = false;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    handleEvent(event);
    handled = true;
  }
  // Handling an event may have talked to the X server (a redraw after an expose).
  if (handled) mustPump = true;
  const PadState pad = pads.sample();
  if (pad.connected || padConnected) platform.gamepadSampled(pad);
  padConnected = pad.connected;
  checkEndSignal();
}

void SdlPlatform::pumpEvents() {
  Impl& d = *impl_;
  d.checkEndSignal();
  if (!d.window) return;
  // Dialogs poll the mouse, a key and the held keys, then sleep a millisecond, over and over,
  // and a frame polls the mouse ten times: asking the X server each time would cost more than
  // the game itself. Events wait in the X server's socket meanwhile, so nothing is lost by
  // asking at most once per interval; and SDL itself is only pumped when the socket has
  // something (SDL's pump reads the socket several times even when it is empty).
  const auto now = std::chrono::steady_clock::now();
  if (now - d.lastPump < kPumpInterval) return;
  d.pump(now, !d.mustPump && xEventsWaiting(d.x));
}

void SdlPlatform::realSleepMs(int ms) {
  pumpEvents();
  if (ms <= 0) return;
  Impl& d = *impl_;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
  // Sleeps end on time (the frame pacing counts on it): naps to exact deadlines, at most
  // kLongestNap each, with the window's events handled between them, so a redraw after an
  // expose or a resize still comes within a frame, also while the game waits in a dialog.
  // Between naps the X server is only asked for events when its socket holds some (see
  // pumpEvents). (SDL's own timed wait for events overshot by ten milliseconds now and then.)
  setTimerSlack(ms >= kPacedSleepMs ? 1 : 50000);
  for (;;) {
    const Clock::time_point now = Clock::now();
    if (now >= deadline) break;
    std::this_thread::sleep_until(std::min(deadline, now + kLongestNap));
    pumpEvents();
    if (!d.window) return;
  }
}

}  // namespace wedgora
