// The figure's share of a tick: the key poll and one step, wiped and redrawn.
#include <benchmark/benchmark.h>

#include "bench/playfield.h"
#include "game/figure/figure.h"
#include "game/flow/flow.h"
#include "game/state.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/host.h"

namespace {

void BM_FigureStepAndKeyPoll(benchmark::State& state) {
    headless::Backend screen;
    device::run(screen, [&] {
        open_playfield();
        xfrt = 300;
        yfrt = 200;
        setcolor(colorfrt);
        drawfrt();
        for (auto _ : state) {
            getkey();
            const float before = xfrt;
            movefrt();
            if (xfrt != before) continue;
            dirfrt = dirfrt == 1 ? 3 : 1;  // back and forth across the field
            movefrt();
        }
        return 0;
    });
    state.counters["steps/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FigureStepAndKeyPoll);

}  // namespace
