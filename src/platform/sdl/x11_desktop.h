// What the SDL backend asks of the X server directly, where SDL has no answer of its own: the
// report of a lost display or a window destroyed by another program, and whether a window
// manager is running. Elsewhere (Wayland, or a build without Xlib) these do nothing.
#pragma once

#include <SDL.h>

namespace wedgora {

// From now on, losing the display's connection or the window (destroyed by another client)
// ends the program with status 1 and one line on standard error naming the display, before
// Xlib can print its own report. Called with nullptr before the window closes.
void reportLostDisplay(SDL_Window* window);

// Whether a window manager runs on the window's display (one that announces itself, as every
// current one does); true where this cannot be known.
bool hasWindowManager(SDL_Window* window);

// Whether the window manager has said how wide the frame around the window is
// (_NET_FRAME_EXTENTS, which SDL reads for SDL_GetWindowBordersSize); true where this cannot
// be known.
bool frameKnown(SDL_Window* window);

// The window's connection to the X server, for asking whether it sent anything: its socket
// (-1 where the window is not on X11) and Xlib's display.
struct XConnection {
  int socket = -1;
  void* display = nullptr;
};
XConnection xConnection(SDL_Window* window);

// Whether events from the X server are waiting for SDL: read by Xlib already, or on the
// socket. Never waits. True where this cannot be known.
bool xEventsWaiting(const XConnection& connection);

}  // namespace wedgora
