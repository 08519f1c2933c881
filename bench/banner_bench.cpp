// The title's cost: the gothic text drawn once, and a whole banner animation
// (on the headless backend, where frames follow at once).
#include <benchmark/benchmark.h>

#include "game/effects/effects.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/host.h"

namespace {

void on_screen(benchmark::State& state, void (*body)()) {
    headless::Backend screen;
    device::run(screen, [&] {
        int driver = DETECT, mode;
        initgraph(&driver, &mode, "");
        for (auto _ : state) body();
        return 0;
    });
}

void GothicTitleText(benchmark::State& state) {
    on_screen(state, [] {
        settextstyle(GOTHIC_FONT, HORIZ_DIR, 8);
        outtextxy(122, 120, "Tarvune I");
    });
}
BENCHMARK(GothicTitleText);

void TitleBanner(benchmark::State& state) {
    on_screen(state, [] { Display("Tarvune I", GOTHIC_FONT, 8, WHITE, 120, 5); });
}
BENCHMARK(TitleBanner)->Unit(benchmark::kMicrosecond);

}  // namespace
