/*
 * Slows a game by stretching its waits while frames pass at the display's own pace. The frame and
 * wait calls mark in animation_ where animations run and end, and the game clock reads its total.
 */
#include "program/assist.h"

#include <chrono>

namespace program {

using Clock = demo::AnimationTime::Clock;

Assist::Assist(device::Backend& screen, int tenths) : PassThrough(screen), tenths_(tenths) {
    scale_.set(unsigned(tenths), 10);
}

std::function<std::uint64_t()> Assist::game_clock() const {
    const auto start = Clock::now();
    // The function keeps `this`, so the Assist must outlive it.
    return [this, start] {
        const Clock::duration animated = animation_.total();
        // Only time outside animations is scaled: at 15 tenths, 3000 ms with 600 of animation give
        // 2400 * 10 / 15 + 600 = 2200.
        const Clock::duration game = (Clock::now() - start - animated) * 10 / tenths_ + animated;
        return std::uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(game).count());
    };
}

void Assist::frame_paced(const std::uint8_t* pixels, std::span<const device::Rect> changed) {
    animation_.frame_begins(Clock::now());
    screen_.frame_paced(pixels, changed);
    animation_.frame_shown(Clock::now());
}

void Assist::wait(unsigned ms, device::Input& input) {
    animation_.ended();
    screen_.wait(scale_.real_ms(ms), input);
}

bool Assist::wait_input(device::Input& input) {
    animation_.ended();
    return screen_.wait_input(input);
}

std::function<std::uint64_t()> real_clock() {
    const auto start = Clock::now();
    return [start] {
        return std::uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    };
}

}  // namespace program
