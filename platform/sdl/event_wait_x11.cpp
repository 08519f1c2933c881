#include "platform/sdl/event_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace sdl {

namespace {

Display* x_display(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}

}  // namespace

// On X11 the display connection is watched directly; other window systems
// wait through SDL.
bool events_waiting(SDL_Window* window) {
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
    Display* display = x_display(window);
    if (!display) return false;
    XFlush(display);
    return XEventsQueued(display, QueuedAlready) > 0;
}

bool sleep_for_events(SDL_Window* window, int ms) {
    Display* display = x_display(window);
    if (!display) return SDL_WaitEventTimeout(nullptr, ms) == 1;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    return poll(&connection, 1, ms) != 0;
}

}  // namespace sdl
