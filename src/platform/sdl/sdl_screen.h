// The window's picture: the visible page scaled into an SDL window, by the cheapest path the
// video driver offers.
//
// On X11 the page is scaled by our own code straight into SDL's window surface, which SDL
// sends to the X server through shared memory: no GPU is needed, no OpenGL library is
// loaded, and only the part of the page that changed since the last frame is scaled and sent.
// Elsewhere (Wayland, macOS, Windows), or when the window has no surface, the page goes
// through one streaming texture of a renderer, which is accelerated where a GPU is present.
#pragma once

#include <SDL.h>

#include "platform/page.h"
#include "platform/viewport.h"

namespace wedgora {

class SdlScreen {
 public:
  SdlScreen() = default;
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;
  ~SdlScreen() { close(); }

  // Prepares the window for pictures; preferSurface asks for the window-surface path. The
  // window shows black until the first page.
  bool open(SDL_Window* window, bool preferSurface);
  void close();

  // Shows this page; does work only where it changed. Outside `mayDiffer` the page is known to
  // be the page of the last present.
  void present(const Page& page, const Rect& mayDiffer);
  void redraw();  // everything again: after a resize (always), fullscreen, lost device
  void reshow();  // the same picture again: after an expose

  // Where the picture is in the window now, for mapping the pointer.
  const Viewport& viewport() const { return view_; }

 private:
  bool openRenderer();
  bool measureTooLarge() const;  // the window is too large for SDL to give it a surface safely
  void updateViewport(int drawableWidth, int drawableHeight);
  void presentToSurface(const Page& page, const Rect& mayDiffer, bool everything);
  void presentToRenderer(const Page& page, const Rect& mayDiffer, bool everything);
  // The page is now the window's picture; only `changed` differs from the one before.
  void remember(const Page& page, const Rect& changed);
  // The window cannot show this page now: it is kept, and the next present or redraw (the
  // window a sane size again, exposed, its surface back) shows it whole, even when the game
  // copies no page after it (a pause, the game-over screen).
  void holdBack(const Page& page);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Surface* staging_ = nullptr;  // for window surfaces in a format we do not write directly
  SDL_Surface* lastSurface_ = nullptr;
  int lastSurfaceWidth_ = 0;
  int lastSurfaceHeight_ = 0;
  bool useSurface_ = false;
  bool stale_ = true;      // the window's picture must be drawn whole at the next present
  bool tooLarge_ = false;  // measureTooLarge() at the last redraw
  Page shown_;             // the page the window shows, or will show once it can (stale_)
  Viewport view_;
};

}  // namespace wedgora
