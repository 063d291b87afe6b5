// The web backend: canvas output on animation frames, HTML5 input callbacks, the browser's clock
// and sleeps that yield to the browser.
#include "platform/web/web_platform.h"

#include <algorithm>
#include <cstring>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/keys.h"
#include "platform/runtime_error.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_gamepad.h"
#include "platform/web/web_keys.h"

// The page side of the backend. The canvas is Module.canvas, set by the page.
EM_JS(int, web_open_canvas, (int width, int height), {
  const canvas = Module['canvas'];
  if (!canvas || !canvas.getContext('2d')) return 0;
  canvas.width = width;
  canvas.height = height;
  return 1;
});

// The pacer (pacer.js, put before the program by the link) shows the pictures and ends the
// sleeps.
EM_JS(void, web_start_pacer, (), { Module['pacer'] = Module['pacer'] || wedgoraPacer(); });

// Rows [first, end) are the ones that changed since the canvas copy was last handed over.
EM_JS(void, web_show_page, (const void* rgba, int width, int height, int first, int end),
      { Module['pacer'].show(rgba, width, height, first, end); });

// The game goes on through callUserCallback, as after emscripten_sleep, so that its exit is
// handled as the program's end. (An import named __asyncjs__* may suspend the program.)
// clang-format off
_EM_JS(void, web_sleep, __asyncjs__web_sleep, (int ms, int idle), "{"
  "return Asyncify.handleSleep((wakeUp) =>"
  "  Module['pacer'].sleep(ms, idle !== 0, () => callUserCallback(wakeUp)));"
"}");
// clang-format on

EM_JS(void, web_input_arrived, (), {
  if (Module['pacer']) Module['pacer'].input();
});

// The whole page goes fullscreen, so that its controls stay at hand.
EM_JS(void, web_toggle_fullscreen, (), {
  if (Module['toggleFullscreen']) Module['toggleFullscreen']();
});

// The page's Colour aid button shows whether the aid is on.
EM_JS(void, web_show_colour_aid, (int on), {
  const button = document.getElementById('colour-aid');
  if (button) button.setAttribute('aria-pressed', on ? 'true' : 'false');
});

// The settings as `key = value` lines, from the page's local storage items "wedgora.KEY". A
// browser that keeps no storage (or refuses it to this page) has none. At most `size` bytes,
// the terminating zero included, are written to `buffer`.
EM_JS(void, web_read_settings, (char* buffer, int size), {
  let text = "";
  try {
    const storage = window.localStorage;
    for (let i = 0; i < storage.length; ++i) {
      const name = storage.key(i);
      if (name && name.startsWith('wedgora.')) {
        text += name.substring(8) + ' = ' + storage.getItem(name) + '\n';
      }
    }
  } catch (e) {
    text = "";
  }
  stringToUTF8(text, buffer, size);
});

// Stores each `key = value` line as the item "wedgora.KEY", and drops the items of keys the
// text no longer has.
EM_JS(void, web_write_settings, (const char* text), {
  try {
    const storage = window.localStorage;
    const kept = new Set();
    for (const line of UTF8ToString(text).split('\n')) {
      const equals = line.indexOf('=');
      if (line.startsWith('#') || equals < 0) continue;
      const key = 'wedgora.' + line.substring(0, equals).trim();
      storage.setItem(key, line.substring(equals + 1).trim());
      kept.add(key);
    }
    for (let i = storage.length - 1; i >= 0; --i) {
      const name = storage.key(i);
      if (name && name.startsWith('wedgora.') && !kept.has(name)) storage.removeItem(name);
    }
  } catch (e) {
  }
});

EM_JS(void, web_set_title, (const char* title), { document.title = UTF8ToString(title); });

// Where a point of the browser window lies on the canvas, however the page has scaled it:
// the point and the canvas's size on screen, in 1/64ths of a CSS pixel (whole numbers, as the
// layer's pointer mapping takes them). False when the canvas has no area.
EM_JS(int, web_canvas_point, (double clientX, double clientY, int* out), {
  const rect = Module['canvas'].getBoundingClientRect();
  const width = Math.round(rect.width * 64);
  const height = Math.round(rect.height * 64);
  if (!(width > 0 && height > 0)) return 0;
  HEAP32[out >> 2] = Math.floor((clientX - rect.left) * 64);
  HEAP32[(out >> 2) + 1] = Math.floor((clientY - rect.top) * 64);
  HEAP32[(out >> 2) + 2] = width;
  HEAP32[(out >> 2) + 3] = height;
  return 1;
});

namespace wedgora {

namespace {

double now() {
  return emscripten_get_now() / 1000.0;
}

// The browser numbers its buttons left 0, middle 1, right 2; the layer left 0, right 1, middle 2.
int layerButton(int browserButton) {
  switch (browserButton) {
    case 0:
      return 0;
    case 1:
      return 2;
    case 2:
      return 1;
    default:
      return -1;
  }
}

// Keys the game may read keep their browser meaning away (Space and the arrows scroll,
// Backspace goes back), except browser shortcuts with Ctrl, Alt or Meta and
// the function keys (reload, full screen, developer tools).
bool keepFromBrowser(const EmscriptenKeyboardEvent& event, const BrowserKey& key) {
  if (event.ctrlKey || event.altKey || event.metaKey) return false;
  // Tab still moves the focus through the page's controls: the game reads it, but a keyboard
  // player must be able to reach the buttons.
  if (key.scancode == scan::kTab) return false;
  if ((key.scancode >= scan::kF1 && key.scancode <= scan::kF10) || key.scancode == scan::kF11 ||
      key.scancode == scan::kF12) {
    return false;
  }
  return !key.text.empty() || key.scancode != 0;
}

// The rows [first, end) of a picture that changed; empty when first == end.
struct ChangedRows {
  int first = 0;
  int end = 0;
};

// Converts page pixels into the canvas's bytes and says which rows changed. Page pixels are
// 0xAARRGGBB, stored B, G, R, A; the canvas takes R, G, B, A. Alpha is forced opaque: dimming
// halves the alpha byte with the colour bytes, and a canvas would let the page's background
// show through. Out of line on purpose: ASYNCIFY instruments `present`, which may sleep, and
// the loop stays as the compiler made it only outside an instrumented function.
[[gnu::noinline]] ChangedRows toCanvas(const std::uint32_t* page, std::uint32_t* canvas, int width,
                                       int height) {
  ChangedRows rows{height, height};
  for (int y = 0; y < height; ++y, page += width, canvas += width) {
    std::uint32_t differs = 0;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = page[x];
      const std::uint32_t rgba =
          0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
      differs |= rgba ^ canvas[x];
      canvas[x] = rgba;
    }
    if (differs == 0) continue;
    if (rows.first == height) rows.first = y;
    rows.end = y + 1;
  }
  if (rows.first == height) rows.first = rows.end = 0;
  return rows;
}

}  // namespace

struct WebPlatform::Callbacks {
  static WebPlatform& self(void* user) { return *static_cast<WebPlatform*>(user); }

  // Ctrl with Alt is AltGr on some systems, and AltGr types characters, not control codes.
  static BrowserKey mapped(WebPlatform& platform, const EmscriptenKeyboardEvent& event) {
    platform.latinLayout_ = layoutTypesLatin(event.key, event.code, platform.latinLayout_);
    return browserKey(event.key, event.code, event.ctrlKey && !event.altKey, platform.latinLayout_,
                      event.shiftKey);
  }

  static unsigned modifiers(const EmscriptenKeyboardEvent& event) {
    return (event.shiftKey ? kModShift : 0u) | (event.ctrlKey ? kModCtrl : 0u) |
           (event.altKey ? kModAlt : 0u) | (event.metaKey ? kModMeta : 0u);
  }

  static EM_BOOL keyDown(int, const EmscriptenKeyboardEvent* event, void* user) {
    self(user).wakeSound();  // the first key may start the sound
    const BrowserKey key = mapped(self(user), *event);
    // The layer's own keys never reach the game, nor the browser: F11 and Alt+Enter switch
    // the page's own fullscreen, which keeps the page's controls on screen.
    const LayerKeyPress press{key.scancode, key.text, modifiers(*event)};
    if (self(user).keyPressed(press, event->repeat != 0)) {
      self(user).inputArrived();  // the settings panel waits for keys too
      return EM_TRUE;
    }
    self(user).inputArrived();
    return keepFromBrowser(*event, key);
  }

  static EM_BOOL keyUp(int, const EmscriptenKeyboardEvent* event, void* user) {
    const BrowserKey key = mapped(self(user), *event);
    if (self(user).keyReleased(key.scancode)) return EM_TRUE;
    self(user).inputArrived();
    return keepFromBrowser(*event, key);
  }

  // Follows the pointer anywhere in the browser window: over the canvas it has a page pixel,
  // elsewhere (the margins of a scaled page) it is outside the picture. The canvas's box on
  // screen is the window and its own pixels the drawable, so the page fills it.
  static void track(WebPlatform& platform, const EmscriptenMouseEvent& event) {
    int at[4] = {};
    if (web_canvas_point(event.clientX, event.clientY, at)) {
      const Viewport canvas =
          fitPage(kScreenWidth, kScreenHeight, at[2], at[3], kScreenWidth, kScreenHeight);
      platform.pointerMoved(canvas, at[0], at[1]);
    } else {
      platform.input().pointerLeft();
    }
    platform.inputArrived();
  }

  static EM_BOOL mouseMove(int, const EmscriptenMouseEvent* event, void* user) {
    track(self(user), *event);
    return EM_FALSE;
  }

  // Presses count only on the canvas; releases count anywhere, so that a press dragged off
  // the canvas is still let go.
  static EM_BOOL mouseDown(int, const EmscriptenMouseEvent* event, void* user) {
    self(user).wakeSound();  // so may the first click or tap
    // With scanning on, a tap anywhere is the one switch (switchTap), not a click of its own.
    if (self(user).scanInterval() > 0) return EM_TRUE;
    track(self(user), *event);
    self(user).input().mouseButton(layerButton(event->button), true);
    self(user).inputArrived();
    return EM_TRUE;
  }

  // Anywhere on the page: with scanning on, a press of the one switch at the selection.
  static EM_BOOL switchTap(int, const EmscriptenMouseEvent*, void* user) {
    if (!self(user).switchTapped()) return EM_FALSE;
    self(user).wakeSound();
    self(user).inputArrived();
    return EM_FALSE;
  }

  // A gamepad came: a screen that waits for the player looks at it from now on.
  static EM_BOOL gamepad(int, const EmscriptenGamepadEvent*, void* user) {
    self(user).inputArrived();
    return EM_FALSE;
  }

  static EM_BOOL mouseUp(int, const EmscriptenMouseEvent* event, void* user) {
    track(self(user), *event);
    self(user).input().mouseButton(layerButton(event->button), false);
    self(user).inputArrived();
    return EM_FALSE;
  }

  static EM_BOOL mouseLeave(int, const EmscriptenMouseEvent*, void* user) {
    self(user).input().pointerLeft();
    self(user).inputArrived();
    return EM_FALSE;
  }

  // One step per wheel event, positive away from the player as on the desktop.
  static EM_BOOL wheel(int, const EmscriptenWheelEvent* event, void* user) {
    if (event->deltaY != 0) self(user).input().wheel(event->deltaY < 0 ? 1 : -1);
    self(user).inputArrived();
    return EM_TRUE;
  }

  static EM_BOOL focus(int type, const EmscriptenFocusEvent*, void* user) {
    self(user).input().focus(type == EMSCRIPTEN_EVENT_FOCUS);
    self(user).inputArrived();
    return EM_FALSE;
  }
  // The tab went into the background (another tab, a minimised browser): the player looked
  // away.
  static EM_BOOL visibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    if (event->hidden) self(user).input().hidden();
    self(user).inputArrived();
    return EM_FALSE;
  }
};

namespace {
WebPlatform* g_running = nullptr;
}

WebPlatform::WebPlatform() {
  g_running = this;
}

WebPlatform::~WebPlatform() {
  if (listening_) emscripten_html5_remove_all_event_listeners();
  if (g_running == this) g_running = nullptr;
}

WebPlatform* WebPlatform::running() {
  return g_running;
}

double WebPlatform::realTime() {
  return now();
}

void WebPlatform::realSleepMs(int ms) {
  if (ms <= 0) {
    yieldIfStale();
    return;
  }
  // Nothing new on view since the last sleep and no input for a while: the game is waiting
  // for the player. (A quick press stays held for a moment after it was let go, with no
  // event to say when that moment ends.)
  // Scanning and a gamepad need their looks on time, input or not.
  const bool idle = !shownSinceSleep_ && now() - lastInput_ > kInputSettles && !layerNeedsPolls();
  sampleGamepad();
  shownSinceSleep_ = false;
  web_sleep(ms, idle ? 1 : 0);
  lastYield_ = now();
}

void WebPlatform::inputArrived() {
  lastInput_ = now();
  web_input_arrived();
}

void WebPlatform::typeKey(const std::string& text) {
  // While the settings panel is open the key is the panel's (Space changes an entry).
  const int code = text.size() == 1 ? scancodeForChar(text[0]) : 0;
  if (panelOpen() && keyPressed({code, text, 0}, false)) {
    keyReleased(code);
  } else {
    input().queueKey(text);
  }
  inputArrived();
}

void WebPlatform::settingsButton() {
  askForPanel();
  inputArrived();
}

void WebPlatform::toggleFullscreen() {
  web_toggle_fullscreen();
}

void WebPlatform::yieldIfStale() {
  if (now() - lastYield_ < kYieldAfter) return;
  emscripten_sleep(0);
  lastYield_ = now();
}

bool WebPlatform::openWindow(int width, int height) {
  if (!web_open_canvas(width, height)) return false;
  web_start_pacer();
  rgba_.assign(std::size_t(width) * std::size_t(height), 0);
  if (!soundLoaded_) webaudio::load(*clips());
  soundLoaded_ = true;
  if (!listening_) {
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    const char* document = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
    emscripten_set_keydown_callback(window, this, EM_TRUE, Callbacks::keyDown);
    emscripten_set_keyup_callback(window, this, EM_TRUE, Callbacks::keyUp);
    emscripten_set_mousemove_callback(document, this, EM_TRUE, Callbacks::mouseMove);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, Callbacks::mouseDown);
    emscripten_set_mouseup_callback(document, this, EM_TRUE, Callbacks::mouseUp);
    emscripten_set_mousedown_callback(document, this, EM_FALSE, Callbacks::switchTap);
    emscripten_set_gamepadconnected_callback(this, EM_FALSE, Callbacks::gamepad);
    emscripten_set_mouseleave_callback(kCanvas, this, EM_TRUE, Callbacks::mouseLeave);
    emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, Callbacks::wheel);
    // Not in the capture phase: an element of the page losing the focus is no concern, only
    // the window losing it.
    emscripten_set_focus_callback(window, this, EM_FALSE, Callbacks::focus);
    emscripten_set_blur_callback(window, this, EM_FALSE, Callbacks::focus);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, Callbacks::visibility);
    listening_ = true;
  }
  lastYield_ = now();
  return true;
}

void WebPlatform::closeWindow() {
  if (listening_) emscripten_html5_remove_all_event_listeners();
  listening_ = false;
}

void WebPlatform::present(const Page& picture) {
  // Outside the rows the page copy changed, the picture is the one shown last.
  const Rect& change = presentChange();
  show(picture, change.y, change.y + change.height);
  shownSinceSleep_ = true;
  yieldIfStale();
}

void WebPlatform::showAgain(const Page& picture) {
  show(picture, 0, picture.height);
}

void WebPlatform::colourAidSwitched(bool on) {
  web_show_colour_aid(on ? 1 : 0);
}

void WebPlatform::show(const Page& page, int first, int end) {
  // rgba_ holds what the canvas shows once the pacer has drawn the pictures handed to it, so
  // only the rows that differ from it need drawing; a picture equal to it draws nothing.
  const std::size_t count = page.pixels.size();
  if (rgba_.size() != count) {
    rgba_.assign(count, 0);  // transparent, as a fresh canvas
    first = 0;
    end = page.height;
  }
  first = std::clamp(first, 0, page.height);
  end = std::clamp(end, first, page.height);
  const std::size_t offset = std::size_t(first) * std::size_t(page.width);
  ChangedRows rows =
      toCanvas(page.pixels.data() + offset, rgba_.data() + offset, page.width, end - first);
  if (rows.end > rows.first) {
    rows.first += first;
    rows.end += first;
  }
  web_show_page(rgba_.data(), page.width, page.height, rows.first, rows.end);
}

void WebPlatform::pumpEvents() {
  // The callbacks have already recorded everything that happened while the game slept; a loop
  // that polls without sleeping must still let the browser deliver more.
  yieldIfStale();
  sampleGamepad();
  if (failCode_ != 0) runtimeError(failCode_);
}

void WebPlatform::sampleGamepad() {
  // The Gamepad API has no events for buttons: it is looked at, at most every 10 ms.
  const double t = now();
  if (t - lastPadSample_ < 0.010) return;
  lastPadSample_ = t;
  const PadState pad = sampleBrowserGamepad();
  if (pad.connected || padConnected_) gamepadSampled(pad);
  padConnected_ = pad.connected;
}

void WebPlatform::clipsLoaded() {
  if (soundLoaded_) webaudio::load(*clips());
}

void WebPlatform::startClip(int clip, bool heard) {
  if (heard) webaudio::play(clip);
}

void WebPlatform::wakeSound() {
  if (soundOn()) webaudio::start();
}

void WebPlatform::volumeChanged(int percent) {
  webaudio::setVolume(percent);
}

void WebPlatform::soundSwitched(bool on) {
  webaudio::showSwitch(on);
  // Switched on by M or the Sound button, both the player's own action.
  if (on) webaudio::start();
}

std::string WebPlatform::readSettings() {
  std::string text(kLongestSettingsFile, '\0');
  web_read_settings(text.data(), int(text.size()));
  text.resize(std::strlen(text.c_str()));
  return text;
}

void WebPlatform::writeSettings(const std::string& text) {
  web_write_settings(text.c_str());
}

void WebPlatform::titleChanged() {
  web_set_title(windowTitle().c_str());
}

}  // namespace wedgora
