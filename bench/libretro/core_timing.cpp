// The libretro core's costs on a test frontend that draws nothing: frames a
// second flat out, and the save state along a 5-minute game (its bytes, the
// time to save it and to load it, which replays the game so far).
//   tarvune_core_timing CORE SYSTEM_DIR
#include <chrono>
#include <cstdio>
#include <cstring>

#include "tests/libretro/frontend.h"

namespace {

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A player who steers round every half second, starts each life and plays again.
void script_five_minutes(retro_test::Frontend& f) {
    const unsigned arrows[] = {RETRO_DEVICE_ID_JOYPAD_UP, RETRO_DEVICE_ID_JOYPAD_LEFT, RETRO_DEVICE_ID_JOYPAD_DOWN,
                               RETRO_DEVICE_ID_JOYPAD_RIGHT};
    for (std::uint64_t frame = 200; frame < 5 * 3600; frame += 30) {
        f.buttons.emplace(frame, arrows[frame / 30 % 4]);
        if (frame % 120 == 20) f.buttons.emplace(frame + 1, RETRO_DEVICE_ID_JOYPAD_B);
        if (frame % 600 == 590) f.buttons.emplace(frame + 2, RETRO_DEVICE_ID_JOYPAD_X);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CORE SYSTEM_DIR\n", argv[0]);
        return 2;
    }
    retro_test::Frontend frontend(argv[1], argv[2], "");
    if (!frontend.opened() || !frontend.load()) return 1;
    script_five_minutes(frontend);
    std::printf("| minute | frames/s flat out | state bytes | save ms | load ms |\n|---|---|---|---|---|\n");
    for (int minute = 1; minute <= 5; ++minute) {
        auto start = std::chrono::steady_clock::now();
        frontend.run(3600);
        const double fps = 3600 / seconds_since(start);
        start = std::chrono::steady_clock::now();
        const auto state = frontend.save();
        const double save_ms = 1000 * seconds_since(start);
        if (!state) return 1;
        const std::size_t bytes = std::strlen(reinterpret_cast<const char*>(state->data()));
        start = std::chrono::steady_clock::now();
        const bool loaded = frontend.restore(*state, frontend.frame());
        const double load_ms = 1000 * seconds_since(start);
        if (!loaded) return 1;
        std::printf("| %d | %.0f | %zu | %.2f | %.1f |\n", minute, fps, bytes, save_ms, load_ms);
    }
    return 0;
}
