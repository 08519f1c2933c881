// Ticks per second of the movement tick with the three balls of a life.
#include <benchmark/benchmark.h>

#include "backend.h"
#include "balls/balls.h"
#include "graphics.h"
#include "headless.h"
#include "playfield.h"
#include "state.h"

namespace {

void BM_MoveballsThreeBalls(benchmark::State& state) {
    headless::Backend screen;
    device::run(screen, [&] {
        open_playfield();
        newball(2.0f, 70.0f);
        newball(2.0f, 50.0f);
        newball(1.5f, 20.0f);
        for (auto _ : state) moveballs();
        killballs();
        return 0;
    });
    state.counters["ticks/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["clicks"] = double(screen.tones().size());
}
BENCHMARK(BM_MoveballsThreeBalls);

}  // namespace
