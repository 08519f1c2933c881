// An assisted pace: every wait of the game takes a given multiple of its
// time, so the game plays exactly as it would, only slower; what it is given
// (keys, the device calls they arrive at) is unchanged.
#pragma once

#include "program/layer.h"

#include <cstdint>
#include <functional>

#include "platform/demo/animation_time.h"
#include "platform/demo/time_scale.h"
#include "platform/pass_through.h"

namespace program {

class Assist final : public device::PassThrough {
public:
    // `tenths` of real time for every tenth of the game's: 10 is its own pace.
    Assist(device::Backend& screen, int tenths);

    int tenths() const { return tenths_; }
    // Milliseconds of the game's time since now, as this pace plays it: what
    // a recording stamps its inputs with, so that it replays at the game's
    // own pace. The animations, which go at the display's pace, count as
    // they went.
    std::function<std::uint64_t()> game_clock() const;

    void frame_paced(const std::uint8_t* pixels, std::span<const device::Rect> changed) override;
    void wait(unsigned ms, device::Input& input) override;
    bool wait_input(device::Input& input) override;

private:
    const int tenths_;
    demo::TimeScale scale_;
    demo::AnimationTime animation_;
};

// Milliseconds of real time since now.
std::function<std::uint64_t()> real_clock();

}  // namespace program
