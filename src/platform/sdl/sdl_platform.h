// The SDL2 backend: the layer in a real desktop window (resizable, HiDPI-aware, fullscreen on
// F11 or Alt+Enter, with sound that M switches and the colour aid on F2), ending the program at
// once on SIGINT and SIGTERM.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace wedgora {

class SdlPlatform : public Platform {
 public:
  SdlPlatform();
  ~SdlPlatform() override;

  double realTime() override;
  // Sleeps while window events keep being handled (a resize or an expose redraws at once).
  void realSleepMs(int ms) override;
  void setWindowIcon(const Page& icon) override;

 protected:
  // Fails when no display can show the window: no X11 or Wayland display is named, or SDL
  // would only offer an invisible window.
  bool openWindow(int width, int height) override;
  void closeWindow() override;
  void present(const Page& picture) override;
  void showAgain(const Page& picture) override;
  void pumpEvents() override;
  void titleChanged() override;
  void toggleFullscreen() override;
  void clipsLoaded() override;
  void startClip(int clip, bool heard) override;
  void soundSwitched(bool on) override;
  void volumeChanged(int percent) override;
  // The settings file: $XDG_CONFIG_HOME/wedgora/settings.ini, or ~/.config/wedgora/...
  std::string readSettings() override;
  void writeSettings(const std::string& text) override;

 private:
  struct Impl;  // keeps SDL's types out of this header
  std::unique_ptr<Impl> impl_;
};

}  // namespace wedgora
