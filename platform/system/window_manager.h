// What SDL does not tell of the desktop: which drivers reach it, and
// whether a window manager is there.
#pragma once

#include "platform/backend_layer.h"

#include <SDL.h>

namespace sdl {

// SDL's video drivers for this system's desktops, in the order to try them:
// never the offscreen ones, so that no desktop is a failed start.
const char* desktop_video_drivers();

// Whether a window manager looks after `window`: false only on an X11
// display with none running (a bare X session, a kiosk), where nothing acts
// on a request for full screen.
bool has_window_manager(SDL_Window* window);

}  // namespace sdl
