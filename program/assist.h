// An assisted pace: every wait of the game takes a given multiple of its
// time, so the game plays exactly as it would, only slower; what it is given
// (keys, the device calls they arrive at) is unchanged.
#pragma once

#include "program/layer.h"

#include <cstdint>
#include <functional>

#include "platform/demo/time_scale.h"
#include "platform/pass_through.h"

namespace program {

class Assist final : public device::PassThrough {
public:
    // `tenths` of real time for every tenth of the game's: 10 is its own pace.
    Assist(device::Backend& screen, int tenths);

    void wait(unsigned ms, device::Input& input) override;

private:
    demo::TimeScale scale_;
};

// Milliseconds of the game's time since now, at `tenths` as Assist plays
// it: what a recording stamps its inputs with, so that it replays at the
// game's own pace.
std::function<std::uint64_t()> game_clock(int tenths);

}  // namespace program
