#include "program/assist.h"

#include <chrono>

namespace program {

Assist::Assist(device::Backend& screen, int tenths) : PassThrough(screen) { scale_.set(unsigned(tenths), 10); }

void Assist::wait(unsigned ms, device::Input& input) { screen_.wait(scale_.real_ms(ms), input); }

std::function<std::uint64_t()> game_clock(int tenths) {
    const auto start = std::chrono::steady_clock::now();
    return [start, tenths] {
        const auto real = std::chrono::steady_clock::now() - start;
        return std::uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(real).count()) * 10 /
               std::uint64_t(tenths);
    };
}

}  // namespace program
