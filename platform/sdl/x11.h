// What SDL does not tell of an X11 desktop.
#pragma once

#include "platform/backend_layer.h"

#include <SDL.h>

namespace sdl {

// Whether a window manager looks after `window`: false only on an X11
// display with none running (a bare X session, a kiosk), where nothing acts
// on a request for full screen.
bool has_window_manager(SDL_Window* window);

}  // namespace sdl
