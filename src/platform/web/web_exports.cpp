// The functions the web page calls into the program: the canvas's fit, its Sound, Colour aid and
// Settings buttons and its touch controls, and a probe of the key table and a drill of the run-time
// error report, both for the page's own checks.
#include <emscripten.h>

#include <string>

#include "platform/viewport.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_platform.h"

// The page places the canvas where the fit says, in device pixels of the stage around it.
EM_JS(void, web_place_canvas, (int factor, int x, int y, int width, int height), {
  if (Module['placeCanvas']) Module['placeCanvas'](factor, x, y, width, height);
});

// The canvas's fit, by the rule every backend uses: the stage around the canvas measures
// cssWidth x cssHeight CSS pixels, deviceWidth x deviceHeight device pixels. The answer goes to
// the page's Module.placeCanvas(factor, x, y, width, height), in device pixels of the stage
// (factor 0 for a fractional scale, an empty rectangle when nothing fits).
extern "C" EMSCRIPTEN_KEEPALIVE void wedgora_fit(int cssWidth, int cssHeight, int deviceWidth,
                                                 int deviceHeight) {
  const wedgora::Viewport view = wedgora::fitPageOnSmallScreen(
      wedgora::Platform::kScreenWidth, wedgora::Platform::kScreenHeight, cssWidth, cssHeight,
      deviceWidth, deviceHeight);
  const wedgora::Rect& p = view.picture;
  web_place_canvas(view.factor, p.x, p.y, p.width, p.height);
}

// What a browser key becomes: the text's bytes in hexadecimal, a space, and the scan code in
// decimal ("71 16" for key "q", code "KeyQ").
extern "C" EMSCRIPTEN_KEEPALIVE const char* wedgora_key_probe(const char* key, const char* code,
                                                              int control) {
  static std::string answer;
  const wedgora::BrowserKey mapped = wedgora::browserKey(key, code, control != 0);
  static const char kDigits[] = "0123456789abcdef";
  answer.clear();
  for (unsigned char c : mapped.text) {
    answer += kDigits[c >> 4];
    answer += kDigits[c & 15];
  }
  answer += ' ' + std::to_string(mapped.scancode);
  return answer.c_str();
}

// The game stops at its next input poll with the report for this error number, and the page
// must show the report.
extern "C" EMSCRIPTEN_KEEPALIVE void wedgora_fail_drill(int code) {
  if (wedgora::WebPlatform* platform = wedgora::WebPlatform::running()) {
    platform->failAtNextPoll(code);
  }
}

// The page's Sound button: switches sound like M, and counts as the player's first action.
extern "C" EMSCRIPTEN_KEEPALIVE void wedgora_sound_button() {
  if (wedgora::WebPlatform* platform = wedgora::WebPlatform::running()) {
    platform->setSoundOn(!platform->soundOn());
  }
}

// The page's Colour aid button: switches the colour-vision aid like F2.
extern "C" EMSCRIPTEN_KEEPALIVE void wedgora_colour_aid_button() {
  if (wedgora::WebPlatform* platform = wedgora::WebPlatform::running()) {
    platform->setColourAidOn(!platform->colourAidOn());
  }
}

// The page's Settings button: opens the settings panel, as F1 does.
extern "C" EMSCRIPTEN_KEEPALIVE void wedgora_settings_button() {
  if (wedgora::WebPlatform* platform = wedgora::WebPlatform::running()) {
    platform->settingsButton();
  }
}

// The page's touch controls: each types one key into the key queue, as the keyboard would
// ("p" for Pause, " " for Space, "q" for Quit).
extern "C" EMSCRIPTEN_KEEPALIVE void wedgora_touch_key(int character) {
  wedgora::WebPlatform* platform = wedgora::WebPlatform::running();
  if (!platform) return;
  platform->wakeSound();
  if (character <= 0 || character > 126) return;
  platform->typeKey(std::string(1, char(character)));
}
