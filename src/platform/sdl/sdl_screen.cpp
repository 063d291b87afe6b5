// Scaling the visible page into the window, through the window surface or one texture.
#include "platform/sdl/sdl_screen.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

namespace wedgora {
namespace {

// SDL sizes a window surface's buffer as an int, pitch times height: for a window so large
// that the product passes INT_MAX (any X client may resize ours to 32768 x 32769) the buffer
// is a wrapped-around fraction of what the surface claims, and writing the picture would run
// far past it. Such a window gets no picture until it is a sane size again.
bool fitsAnInt(std::int64_t pitchBytes, std::int64_t height) {
  return pitchBytes > 0 && height > 0 && pitchBytes * height <= INT_MAX;
}

}  // namespace

bool SdlScreen::open(SDL_Window* window, bool preferSurface) {
  close();
  window_ = window;
  shown_ = Page(Platform::kScreenWidth, Platform::kScreenHeight, 0xFF000000);
  useSurface_ = preferSurface && SDL_GetWindowSurface(window_) != nullptr;
  if (!useSurface_ && !openRenderer()) {
    close();
    return false;
  }
  redraw();
  return true;
}

bool SdlScreen::openRenderer() {
  // SDL tries an accelerated renderer first and falls back to its software one.
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return false;
  // XRGB: the page's alpha byte (halved by dimming) is never looked at.
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                               Platform::kScreenWidth, Platform::kScreenHeight);
  if (!texture_) return false;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  return true;
}

void SdlScreen::remember(const Page& page, const Rect& changed) {
  if (&page == &shown_) return;
  if (shown_.width != page.width || shown_.height != page.height) {
    shown_ = page;
    return;
  }
  // Outside the changed rows the pages are equal already: copy only those rows.
  const std::size_t from = std::size_t(changed.y) * std::size_t(page.width);
  const std::size_t count = std::size_t(changed.height) * std::size_t(page.width);
  std::copy_n(page.pixels.begin() + std::ptrdiff_t(from), count,
              shown_.pixels.begin() + std::ptrdiff_t(from));
}

void SdlScreen::holdBack(const Page& page) {
  remember(page, wholePage(page));
  stale_ = true;
}

void SdlScreen::close() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (staging_) SDL_FreeSurface(staging_);
  texture_ = nullptr;
  renderer_ = nullptr;
  staging_ = nullptr;
  lastSurface_ = nullptr;
  window_ = nullptr;
  view_ = Viewport{};
}

void SdlScreen::updateViewport(int drawableWidth, int drawableHeight) {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  view_ =
      fitPage(Platform::kScreenWidth, Platform::kScreenHeight, w, h, drawableWidth, drawableHeight);
}

bool SdlScreen::measureTooLarge() const {
  // Checked before SDL is asked for a surface (its own, or the software renderer's), which
  // would allocate the wrapped size: a row of the surface takes at least 4 bytes a pixel.
  int w = 0;
  int h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  return !fitsAnInt(std::int64_t(w) * 4, h);
}

void SdlScreen::present(const Page& page, const Rect& mayDiffer) {
  if (!window_) return;
  if (tooLarge_) {
    holdBack(page);  // shown whole when the window is a sane size again
    return;
  }
  const bool everything = stale_;
  if (useSurface_) {
    presentToSurface(page, mayDiffer, everything);
  } else {
    presentToRenderer(page, mayDiffer, everything);
  }
}

void SdlScreen::redraw() {
  // Every change of the window's size comes here (SDL reports it before any present can see
  // the new size), so the size is checked once per change rather than once per frame.
  if (window_) tooLarge_ = measureTooLarge();
  stale_ = true;
  present(shown_, wholePage(shown_));
}

void SdlScreen::reshow() {
  if (!window_ || tooLarge_) return;
  if (useSurface_ && !stale_ && SDL_GetWindowSurface(window_) == lastSurface_) {
    // The surface still holds the picture; the X server only needs it again.
    SDL_UpdateWindowSurface(window_);
  } else {
    redraw();
  }
}

void SdlScreen::presentToSurface(const Page& page, const Rect& mayDiffer, bool everything) {
  // SDL makes a new surface after every size change; the old one is gone with its pixels.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || !fitsAnInt(surface->pitch, surface->h)) {
    holdBack(page);  // this picture never reached the window
    return;
  }
  if (surface != lastSurface_ || surface->w != lastSurfaceWidth_ ||
      surface->h != lastSurfaceHeight_) {
    everything = true;
  }
  Rect area = wholePage(page);
  if (!everything) {
    area = changedArea(shown_, page, mayDiffer);
    if (area.empty()) return;
  }

  // Our scaler writes 32-bit XRGB; other surface formats get a converting copy.
  const Uint32 format = surface->format->format;
  const bool direct = format == SDL_PIXELFORMAT_XRGB8888 || format == SDL_PIXELFORMAT_ARGB8888;
  SDL_Surface* target = surface;
  if (!direct) {
    if (!staging_ || staging_->w != surface->w || staging_->h != surface->h) {
      if (staging_) SDL_FreeSurface(staging_);
      staging_ =
          SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
      if (!staging_) {
        holdBack(page);
        return;
      }
    }
    target = staging_;
  }

  if (everything) updateViewport(surface->w, surface->h);
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  auto* pixels = static_cast<std::uint32_t*>(target->pixels);
  if (everything) fillBlack(view_, pixels, target->pitch);
  const Rect wrote = drawScaled(page, view_, area, pixels, target->pitch);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);

  SDL_Rect rect{0, 0, surface->w, surface->h};
  if (!everything) rect = {wrote.x, wrote.y, wrote.width, wrote.height};
  if (!direct) SDL_BlitSurface(staging_, &rect, surface, &rect);
  if (everything || !wrote.empty()) SDL_UpdateWindowSurfaceRects(window_, &rect, 1);

  remember(page, area);
  lastSurface_ = surface;
  lastSurfaceWidth_ = surface->w;
  lastSurfaceHeight_ = surface->h;
  stale_ = false;
}

void SdlScreen::presentToRenderer(const Page& page, const Rect& mayDiffer, bool everything) {
  Rect area = wholePage(page);
  if (!everything) {
    area = changedArea(shown_, page, mayDiffer);
    if (area.empty()) return;
  }
  const SDL_Rect rect{area.x, area.y, area.width, area.height};
  SDL_UpdateTexture(texture_, &rect, &page.pixels[std::size_t(area.y) * page.width + area.x],
                    page.width * int(sizeof(Colour)));

  // The renderer draws in drawable pixels, which on a HiDPI screen outnumber window points.
  int dw = 0;
  int dh = 0;
  SDL_GetRendererOutputSize(renderer_, &dw, &dh);
  updateViewport(dw, dh);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (!view_.picture.empty()) {
    const SDL_Rect to{view_.picture.x, view_.picture.y, view_.picture.width, view_.picture.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &to);
  }
  SDL_RenderPresent(renderer_);

  remember(page, area);
  stale_ = false;
}

}  // namespace wedgora
