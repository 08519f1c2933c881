// Replay speed in each demo format: a demo replayed flat out on a screen
// nobody sees (as --timedemo does), its checkpoints checked, while a copy is recorded in the current
// format; then both replayed again and timed. The copy is written to OUT.
//   tarvune_replay_bench IN.demo [OUT.demo]
#include <chrono>
#include <cstdio>
#include <string>

#include "host/play.h"
#include "platform/demo/file.h"
#include "platform/demo/player.h"
#include "platform/demo/recorder.h"
#include "platform/demo/unseen.h"

namespace {

constexpr int kRuns = 7;

// The best of kRuns replays, in ticks a second; 0 when one leaves the recording.
double ticks_per_second(const demo::Demo& d) {
    double best = 0;
    for (int run = 0; run < kRuns; ++run) {
        demo::Unseen screen;
        demo::Player player(d, screen, demo::Player::Pace::flat_out);
        const auto start = std::chrono::steady_clock::now();
        const int status = host::play(player);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!player.verdict(status).empty()) return 0;
        best = std::max(best, double(player.ticks()) / seconds);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s IN.demo [OUT.demo]\n", argv[0]);
        return 2;
    }
    std::string error;
    const auto original = demo::load(argv[1], error);
    if (!original) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    demo::Unseen screen;
    demo::Player player(*original, screen, demo::Player::Pace::flat_out);
    demo::Recorder recorder(player, "tarvune_replay_bench");
    const int status = host::play(recorder);
    const std::string verdict = player.verdict(status);
    if (!verdict.empty()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], verdict.c_str());
        return 3;
    }
    const demo::Demo copy = recorder.finish(status);
    if (argc > 2) {
        demo::Output out;
        if (!out.open(argv[2], true, error) || !out.begin(demo::write(copy), error) || !out.finish("", error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    std::printf("replay %d %.0f\n", original->version, ticks_per_second(*original));
    std::printf("replay %d %.0f\n", copy.version, ticks_per_second(copy));
    return 0;
}
