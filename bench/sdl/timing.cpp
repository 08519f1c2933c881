// Real-time behaviour of the SDL backend under the device, on a real display
// (run by bench/run.sh under Xvfb): how exactly delay keeps time, what
// the tight key poll costs and how soon it sees a key.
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

// A key pushed from another thread, as the X server would deliver it.
void key_latency(int count) {
    std::vector<double> late;
    for (int i = 0; i < count; ++i) {
        Clock::time_point sent;
        std::thread typist([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            e.text.text[0] = 'k';
            sent = Clock::now();
            SDL_PushEvent(&e);
        });
        while (!kbhit()) {}
        const auto seen = Clock::now();
        typist.join();
        getch();
        late.push_back(std::chrono::duration<double, std::micro>(seen - sent).count());
    }
    std::sort(late.begin(), late.end());
    std::printf("key seen by the tight poll after: median %.0f us, max %.0f us\n", late[late.size() / 2], late.back());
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
