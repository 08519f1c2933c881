// Real-time behaviour of the SDL backend under the device, on a real display
// (run by bench/run.sh under Xvfb): how exactly delay keeps time, what
// the tight key poll costs and how soon it sees a real key from the X server.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/runtime.h"
#include "platform/sdl/sdl_backend.h"

namespace {

using Clock = std::chrono::steady_clock;

double us_since(Clock::time_point t) { return std::chrono::duration<double, std::micro>(Clock::now() - t).count(); }

double cpu_seconds() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Each delay against the clock, with a line drawn before it as a tick does:
// percentiles of the error's size, and the whole run against its sum.
void delays(unsigned ms, int count) {
    std::vector<double> error;
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        setcolor(i % 2 ? WHITE : BLACK);
        line(0, 100, 639, 100);
        const auto t = Clock::now();
        delay(ms);
        error.push_back(std::abs(us_since(t) - ms * 1000.0));
    }
    const double total = us_since(start) / 1000.0;
    std::sort(error.begin(), error.end());
    auto at = [&](double p) { return error[std::size_t(p * double(error.size() - 1))]; };
    std::printf("delay(%u) x %d: |error| p50 %.1f us, p99 %.1f us, max %.1f us; all together %.1f ms for %u ms\n", ms,
                count, at(0.5), at(0.99), error.back(), total, ms * count);
}

// The life's first-key wait: kbhit in a tight loop, no delay.
void tight_poll(double seconds) {
    const double cpu = cpu_seconds();
    const auto start = Clock::now();
    while (!kbhit() && us_since(start) < seconds * 1e6) {}
    std::printf("tight kbhit poll for %.0f s: %.2f%% of a core\n", seconds,
                100 * (cpu_seconds() - cpu) / (us_since(start) * 1e-6));
}

// The game's window, given the keyboard's focus by a client of its own.
Display* focused_typist() {
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 16 && !window; ++id) window = SDL_GetWindowFromID(id);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    Display* display = XOpenDisplay(nullptr);
    if (!window || !display || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return display;
    XSetInputFocus(display, info.info.x11.window, RevertToParent, CurrentTime);
    XSync(display, False);
    return display;
}

// A key typed through the X server (XTEST) from another thread, as a player's
// would come: from the request sent to the tight poll seeing it.
void key_latency(int count) {
    Display* display = focused_typist();
    int event, error, major, minor;
    if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::printf("key seen by the tight poll: no XTEST\n");
        if (display) XCloseDisplay(display);
        return;
    }
    const KeyCode k = XKeysymToKeycode(display, XK_k);
    std::vector<double> late;
    for (int i = 0; i < count; ++i) {
        Clock::time_point sent;
        std::thread typist([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            sent = Clock::now();
            XTestFakeKeyEvent(display, k, True, CurrentTime);
            XTestFakeKeyEvent(display, k, False, CurrentTime);
            XFlush(display);
        });
        const auto start = Clock::now();
        while (!kbhit() && us_since(start) < 2e6) {}
        const auto seen = Clock::now();
        typist.join();
        if (!kbhit()) continue;
        getch();
        late.push_back(std::chrono::duration<double, std::micro>(seen - sent).count());
    }
    XCloseDisplay(display);
    std::sort(late.begin(), late.end());
    if (late.empty())
        std::printf("key seen by the tight poll: none of %d keys\n", count);
    else
        std::printf("key seen by the tight poll after: median %.0f us, max %.0f us (%zu of %d keys)\n",
                    late[late.size() / 2], late.back(), late.size(), count);
}

}  // namespace

int main() {
    sdl::Backend backend;
    return device::run(backend, [] {
        int driver = DETECT, mode;
        initgraph(&driver, &mode, "");
        if (graphresult() != grOk) {
            std::printf("no screen\n");
            return 1;
        }
        delays(1, 500);
        delays(10, 200);
        delays(60, 100);
        delays(256, 20);
        tight_poll(2);
        key_latency(20);
        closegraph();
        return 0;
    });
}
