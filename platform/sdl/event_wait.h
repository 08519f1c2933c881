// Sleeping until the window system may have something for SDL, without
// SDL's own wait: that reads the display connection several times each time
// it is called, which a wait that wakes only to read the controllers need
// not pay.
#pragma once

#include "platform/backend_layer.h"

#include <SDL.h>

#include "platform/system/clock.h"

namespace sdl {

// Sends the requests SDL left buffered for the window system: true when an
// event is already waiting for `window`'s event queue, which SDL has yet to
// pump.
bool events_waiting(SDL_Window* window);
// Sleeps until the time `until` at the latest, until an event may be waiting
// for `window`'s event queue (or a signal came): true then, false when the
// time came with nothing. SDL's queue is not pumped.
bool sleep_for_events(SDL_Window* window, Nanos until);

}  // namespace sdl
