#include "platform/sdl/event_wait.h"

namespace sdl {

// Without X11, SDL's own wait: on Windows it sleeps on the thread's message
// queue, elsewhere it polls its video driver.
bool events_waiting(SDL_Window*) { return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

bool sleep_for_events(SDL_Window*, Nanos until) { return SDL_WaitEventTimeout(nullptr, ms_until(until)) == 1; }

}  // namespace sdl
