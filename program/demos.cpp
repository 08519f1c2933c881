#include "program/demos.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>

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
    return verdict.empty() ? status : complain(path + ": " + verdict, kOutOfStep);
}

}  // namespace

int record(device::Backend& screen, const std::string& path, bool force) {
    std::string error;
    demo::Output out;
    if (!out.open(path, force, error)) return complain(error, kBadDemo);
    demo::Recorder recorder(screen, "tarvune " TARVUNE_VERSION);
    const int status = device::run(recorder, tarvune::main);
    // A game that never opened its screen leaves no demo.
    if (recorder.opened() && !out.commit(recorder.finish(status), error)) return complain(error, 1);
    return status;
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
