// The web backend: the layer in a browser page, on a 640 x 480 canvas (built with Emscripten).
//
// The game runs as one long call that blocks in its own loops; every sleep suspends it
// (ASYNCIFY) and hands the browser its turn, which is when the canvas is painted (on the next
// animation frame) and the keyboard and mouse callbacks run. The callbacks only record into
// the input state, and end a sleep of a screen that waits for the player.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace wedgora {

class WebPlatform : public Platform {
 public:
  // The CSS selector of the page's canvas.
  static constexpr const char* kCanvas = "#canvas";
  // A run that has not yielded to the browser for this long yields at the next page copy or
  // input poll, so that a late frame or a loop that polls without sleeping keeps the page alive.
  static constexpr double kYieldAfter = 0.033;
  // For this long after any input the game's sleeps keep their deadlines (rounded to the
  // display's frames); after it, a screen that waits for the player sleeps until the next input.
  static constexpr double kInputSettles = 0.25;

  WebPlatform();
  ~WebPlatform() override;

  // The backend the page's exported functions act on: the one alive now, or null.
  static WebPlatform* running();

  double realTime() override;
  void realSleepMs(int ms) override;

  // A drill for the page's handling of a run-time error: the game's next input poll stops the
  // program with the report for this error, from inside the game as a real fault would.
  void failAtNextPoll(int code) {
    failCode_ = code;
    inputArrived();
  }

  // The player acted (a key, a click, a tap): while sound is on, the audio starts or wakes, as
  // a browser lets it only then; with sound off it rests.
  void wakeSound();

  // A key typed by one of the page's own buttons (the touch controls): queued as the keyboard
  // queues it.
  void typeKey(const std::string& text);

  // The page's Settings button: the panel opens, as with F1.
  void settingsButton();

 protected:
  bool openWindow(int width, int height) override;
  void closeWindow() override;
  void present(const Page& picture) override;
  void showAgain(const Page& picture) override;
  void colourAidSwitched(bool on) override;
  void pumpEvents() override;
  void titleChanged() override;
  void clipsLoaded() override;
  void startClip(int clip, bool heard) override;
  void soundSwitched(bool on) override;
  void volumeChanged(int percent) override;
  // The settings live in the page's local storage, one item per key ("wedgora.sound").
  std::string readSettings() override;
  void writeSettings(const std::string& text) override;
  void toggleFullscreen() override;

 private:
  struct Callbacks;  // the browser's event handlers; they reach input() through this class

  void yieldIfStale();
  // Hands the first gamepad to the layer, while one is connected and once when it goes.
  void sampleGamepad();
  // Shows the picture, whose rows outside [first, end) are those shown last.
  void show(const Page& picture, int first, int end);
  // Records that input came in, and ends a sleep that waits for the player.
  void inputArrived();

  // The visible page as the canvas takes it (R, G, B, A bytes), as last handed to the pacer.
  std::vector<std::uint32_t> rgba_;
  double lastYield_ = 0.0;
  bool listening_ = false;
  bool soundLoaded_ = false;
  bool shownSinceSleep_ = false;  // a page copy since the last sleep
  double lastInput_ = 0.0;        // when input last came in
  int failCode_ = 0;
  double lastPadSample_ = -1.0;
  bool padConnected_ = false;
  // Whether the layout types Latin letters, as the keys pressed so far tell (a page cannot ask).
  bool latinLayout_ = true;
};

}  // namespace wedgora
