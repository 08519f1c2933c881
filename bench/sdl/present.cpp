// What one present costs in the real window (run by bench/run.sh under
// Xvfb): at scales 1 to 4 and filled at 1024x768 (a 1366x768 laptop's full
// screen), a whole frame and a typical play tick's changed rectangles, each
// timed until the display has it. One line per case:
//   present SCALE|fill whole|tick MEDIAN_MS
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "platform/sdl/window.h"

namespace {

// A tick's rectangles: three balls wiped and drawn a pixel on, the figure,
// the gift.
constexpr device::Rect kTick[] = {
    {48, 128, 144, 142}, {248, 148, 104, 102}, {458, 178, 44, 42}, {300, 380, 21, 36}, {500, 60, 20, 35},
};
constexpr device::Rect kWhole[] = {{0, 0, device::kWidth, device::kHeight}};

double median_ms(sdl::Window& window, std::span<const device::Rect> changed, int count) {
    std::array<std::uint8_t, device::kWidth * device::kHeight> frame{};
    std::vector<double> took;
    for (int i = 0; i < count; ++i) {
        frame.fill(std::uint8_t(i % 2 ? 15 : 1));
        window.stage(frame.data(), changed);
        sdl::sleep_until(window.due());
        const sdl::Nanos start = sdl::now();
        window.present_if_due();
        took.push_back(double(sdl::now() - start) / 1e6);
        SDL_PumpEvents();
    }
    std::sort(took.begin(), took.end());
    return took[took.size() / 2];
}

// The window last opened: SDL numbers its windows from 1.
SDL_Window* last_window() {
    SDL_Window* last = nullptr;
    for (Uint32 id = 1; id < 256; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) last = w;
    return last;
}

// A window of `scale` times 640x480, the picture taking it as `look` says.
prefs::Preferences window_of(int scale, prefs::Look look = prefs::Look::automatic) {
    prefs::Preferences preferences;
    preferences.scale = scale;
    preferences.look = look;
    return preferences;
}

}  // namespace

int main() {
    for (int scale = 1; scale <= 4; ++scale) {
        sdl::Window window(window_of(scale));
        std::string why;
        if (!window.open(why)) {
            std::fprintf(stderr, "no window: %s\n", why.c_str());
            return 1;
        }
        median_ms(window, kWhole, 10);  // settle
        std::printf("present %d whole %.3f\n", scale, median_ms(window, kWhole, 60));
        std::printf("present %d tick %.3f\n", scale, median_ms(window, kTick, 120));
        window.close();
    }
    sdl::Window filled(window_of(1, prefs::Look::fill));
    std::string why;
    if (!filled.open(why)) return 1;
    SDL_SetWindowSize(last_window(), 1024, 768);
    median_ms(filled, kWhole, 10);  // settle at the new size
    std::printf("present fill whole %.3f\n", median_ms(filled, kWhole, 60));
    std::printf("present fill tick %.3f\n", median_ms(filled, kTick, 120));
    filled.close();
    SDL_Quit();
    return 0;
}
