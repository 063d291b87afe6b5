// The floor for a playing screen: a bare SDL program that fills a whole software frame and
// presents it through the window surface 30 times a second, as plainly as SDL allows. It does
// what the game's window must do at the least, so the game's CPU is measured against it.
//
// Usage: wedgora_bare_present WIDTH HEIGHT SECONDS [X Y]
#include <SDL.h>
#include <SDL_syswm.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
  if (argc != 4 && argc != 6) {
    std::fprintf(stderr, "usage: %s WIDTH HEIGHT SECONDS [X Y]\n", argv[0]);
    return 2;
  }
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  const int seconds = std::atoi(argv[3]);
  const int x = argc == 6 ? std::atoi(argv[4]) : int(SDL_WINDOWPOS_CENTERED);
  const int y = argc == 6 ? std::atoi(argv[5]) : int(SDL_WINDOWPOS_CENTERED);
  if (width <= 0 || height <= 0 || seconds <= 0) {
    std::fprintf(stderr, "%s: width, height and seconds must be positive\n", argv[0]);
    return 2;
  }
  // The same window-surface path as the game's window on X11, without OpenGL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "%s: %s\n", argv[0], SDL_GetError());
    return 1;
  }
  // Made hidden and mapped by hand: with no window manager SDL would give a window it shows
  // the keyboard focus, taking it from the game measured beside this one (which then pauses).
  SDL_Window* window = SDL_CreateWindow("bare present", x, y, width, height, SDL_WINDOW_HIDDEN);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    std::fprintf(stderr, "%s: no X11 window: %s\n", argv[0], SDL_GetError());
    SDL_Quit();
    return 1;
  }
  XMapWindow(info.info.x11.display, info.info.x11.window);
  XFlush(info.info.x11.display);
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::microseconds(33333);
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  std::uint32_t shade = 0;
  for (auto frame = Clock::now(); frame < end; frame += period) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface) {
      // A full frame written pixel by pixel, as a software renderer would.
      shade = (shade + 1) & 0xFF;
      for (int row = 0; row < surface->h; ++row) {
        auto* p = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                   std::ptrdiff_t(row) * surface->pitch);
        for (int col = 0; col < surface->w; ++col) p[col] = 0xFF000000u | shade << 8 | row;
      }
      SDL_UpdateWindowSurface(window);
    }
    std::this_thread::sleep_until(frame + period);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
