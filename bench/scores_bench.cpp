// The best ten's costs: reading the table as a run starts, keeping a game
// as it ends, and the replay that proves an entry (a run's end and --scores
// make one for each entry and each new game).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/flow/flow.h"
#include "platform/demo/file.h"
#include "platform/demo/player.h"
#include "platform/demo/recorder.h"
#include "platform/headless/headless.h"
#include "platform/host.h"
#include "program/scores/score_folder.h"
#include "program/scores/scores.h"

namespace {

// The longest corpus demo, a 5-minute game of 25 points, as an entry keeps
// it: recorded again in the current format (a version 1 demo has no compact
// form), then compact.
const demo::Demo& refill() {
    static const demo::Demo d = [] {
        std::string error;
        auto loaded = demo::load(TARVUNE_SOURCE_DIR "/tests/demos/refill.demo", error);
        if (!loaded) std::abort();
        headless::Backend screen;
        demo::Player player(*loaded, screen, demo::Player::Pace::flat_out);
        demo::Recorder recorder(player, "tarvune_scores_bench");
        const int status = device::run(recorder, tarvune::main);
        if (!player.verdict(status).empty()) std::abort();
        return demo::compact(recorder.finish(status));
    }();
    return d;
}

// A folder holding a full table.
struct FullTable {
    std::string path;
    FullTable() {
        char pattern[] = "/tmp/tarvune-bench-XXXXXX";
        path = mkdtemp(pattern);
        std::vector<scores::Entry> entries;
        for (int i = 0; i < int(scores::kPlaces); ++i)
            entries.push_back({30 - i, 5000, 1798061844, 0x0123456789abcdefull, "game-" + std::to_string(i) + ".demo"});
        std::string why;
        scores::Folder(path).set_table(scores::write(entries), why);
    }
    ~FullTable() { std::filesystem::remove_all(path); }
};

void BM_ScoresStart(benchmark::State& state) {
    const FullTable table;
    scores::Folder store(table.path);
    for (auto _ : state) {
        scores::Keeper keeper(store);
        benchmark::DoNotOptimize(keeper.place({1, 1, 1, 0, {}}));
    }
}
BENCHMARK(BM_ScoresStart);

// The game's place told, and its demo kept for the run's end and written
// to the disk (flushed there), as at a game's prompt.
void BM_ScoresGameEnd(benchmark::State& state) {
    const FullTable table;
    scores::Folder store(table.path);
    demo::Demo whole = refill();
    whole.sparse = false;
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& f : std::filesystem::directory_iterator(table.path))
            if (f.path().extension() == ".demo") std::filesystem::remove(f.path());
        scores::Keeper keeper(store);
        state.ResumeTiming();
        const scores::Entry game{25, 5683, 1798061844, whole.final_hash, {}};
        benchmark::DoNotOptimize(keeper.place(game));
        keeper.offer(game, whole);
    }
}
BENCHMARK(BM_ScoresGameEnd);

void BM_ScoresProveEntry(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(scores::prove(refill()).points);
}
BENCHMARK(BM_ScoresProveEntry)->Unit(benchmark::kMillisecond);

}  // namespace
