#include "program/demos.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "game/flow/flow.h"
#include "game/state.h"
#include "platform/demo/file.h"
#include "platform/demo/player.h"
#include "platform/demo/recorder.h"
#include "platform/headless/headless.h"
#include "platform/host.h"

namespace program {

namespace {

int complain(const std::string& what, int status) {
    std::fprintf(stderr, "tarvune: %s\n", what.c_str());
    return status;
}

// The demo's verdict on a run that ended with `status`.
int judged(demo::Player& player, int status, const std::string& path) {
    const std::string verdict = player.verdict(status);
    if (player.reached_cut())
        complain(path + ": the recording was cut short; replayed up to its last record (tick " +
                     std::to_string(player.ticks()) + ")",
                 0);
    return verdict.empty() ? status : complain(path + ": " + verdict, kOutOfStep);
}

// The recording under way, for a process that ends without returning to
// record() (Xlib ends it when the display is lost).
demo::Output* g_recording = nullptr;

void keep_cut_short() {
    if (!g_recording || !g_recording->begun()) return;
    g_recording->cut_short();
    complain(g_recording->path() + ": the recording is cut short where the game stopped", 1);
}

}  // namespace

int record(device::Backend& screen, const std::string& path, bool force) {
    std::string error;
    demo::Output out;
    if (!out.open(path, force, error)) return complain(error, kBadDemo);
    demo::Recorder recorder(screen, "tarvune " TARVUNE_VERSION, &out);
    [[maybe_unused]] static const bool kept = std::atexit(keep_cut_short) == 0;
    g_recording = &out;
    const int status = device::run(recorder, tarvune::main);
    recorder.finish(status);
    g_recording = nullptr;
    // A game that never opened its screen leaves no demo.
    return recorder.failure().empty() ? status : complain(recorder.failure(), 1);
}

int playdemo(device::Backend& screen, const std::string& path) {
    std::string error;
    const auto demo = demo::load(path, error);
    if (!demo) return complain(error, kBadDemo);
    demo::Player player(*demo, screen, demo::Player::Pace::recorded);
    return judged(player, device::run(player, tarvune::main), path);
}

int timedemo(const std::string& path) {
    std::string error;
    const auto demo = demo::load(path, error);
    if (!demo) return complain(error, kBadDemo);
    headless::Backend screen;
    demo::Player player(*demo, screen, demo::Player::Pace::flat_out);
    const auto start = std::chrono::steady_clock::now();
    const int status = device::run(player, tarvune::main);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int judgement = judged(player, status, path);
    if (judgement == kOutOfStep) return judgement;
    std::printf("ticks %" PRIu64 "\nlives %d\npoints %d\nframe %016" PRIx64 "\nticks/s %.0f\n", player.ticks(),
                frtlives < 0 ? 0 : frtlives, points, demo::frame_hash(device::pixels(), demo->version),
                seconds > 0 ? double(player.ticks()) / seconds : 0.0);
    return judgement;
}

}  // namespace program
