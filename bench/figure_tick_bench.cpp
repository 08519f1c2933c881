// The figure's share of a tick: the key poll and one step, wiped and redrawn.
#include <benchmark/benchmark.h>

#include "backend.h"
#include "figure/figure.h"
#include "flow/flow.h"
#include "graphics.h"
#include "headless.h"
#include "playfield.h"
#include "state.h"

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
