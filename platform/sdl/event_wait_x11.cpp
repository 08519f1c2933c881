#include "platform/sdl/event_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/timerfd.h>

#include "platform/system/quit_signals.h"

namespace sdl {

namespace {

Display* x_display(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}

// A timer watched beside the display connection: poll's own timeout is
// given a slack of a thousandth of itself, 60 us in a tick's delay.
int wake_timer() {
    static const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    return timer;
}

// Sets the timer to ring at `until`: false where it cannot.
bool ring_at(int timer, Nanos until) {
    const itimerspec at{{0, 0}, {time_t(until / 1'000'000'000), long(until % 1'000'000'000)}};
    return timer >= 0 && until > 0 && timerfd_settime(timer, TFD_TIMER_ABSTIME, &at, nullptr) == 0;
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

bool sleep_for_events(SDL_Window* window, Nanos until) {
    Display* display = x_display(window);
    if (!display) return SDL_WaitEventTimeout(nullptr, ms_until(until)) == 1;
    // A quit signal that came since SDL last pumped wakes it too.
    pollfd watched[3] = {
        {ConnectionNumber(display), POLLIN, 0}, {quit_signal_fd(), POLLIN, 0}, {wake_timer(), POLLIN, 0}};
    const bool timed = ring_at(watched[2].fd, until);
    const int ready = poll(watched, timed ? 3 : 2, timed ? -1 : ms_until(until));
    if (watched[1].revents != 0) take_quit_signal();
    return ready < 0 || watched[0].revents != 0 || watched[1].revents != 0;
}

}  // namespace sdl
