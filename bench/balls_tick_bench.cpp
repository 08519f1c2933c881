// Ticks per second of the movement tick with the three balls of a life.
#include <benchmark/benchmark.h>

#include "bench/playfield.h"
#include "game/balls/balls.h"
#include "game/state.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/host.h"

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
