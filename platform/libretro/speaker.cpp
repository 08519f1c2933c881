#include "platform/libretro/speaker.h"

#include <algorithm>

namespace libretro {

namespace {

constexpr std::uint64_t kTimerHz = 1193182;  // the PC's programmable interval timer
constexpr int kFullLevel = 8192;             // about -12 dBFS

// Rounded up: a frame's end, in whole microseconds, is just short of its
// last sample's.
std::uint64_t sample_at(std::uint64_t us) { return (us * kSampleRate + 999999) / 1000000; }

// The timer's ticks that lie in the high half of their period, out of the
// first `ticks`.
std::uint64_t high_ticks(std::uint64_t ticks, unsigned divisor) {
    const std::uint64_t high = divisor - divisor / 2;
    return ticks / divisor * high + std::min<std::uint64_t>(ticks % divisor, high);
}

}  // namespace

void Speaker::tone(std::uint64_t at_us, unsigned hz) {
    const unsigned divisor = hz == 0 ? 0 : unsigned(std::clamp<std::uint64_t>((kTimerHz + hz / 2) / hz, 1, 65535));
    changes_.push_back({std::max(sample_at(at_us), rendered_), divisor});
}

// Each sample is the wave's mean over the sample's stretch of timer ticks:
// a high tone does not alias into a low one.
std::int16_t Speaker::sample(std::uint64_t n) const {
    if (divisor_ == 0 || volume_ == 0) return 0;
    const std::uint64_t t0 = n * kTimerHz / kSampleRate, t1 = (n + 1) * kTimerHz / kSampleRate;
    const std::int64_t high = std::int64_t(high_ticks(t1, divisor_) - high_ticks(t0, divisor_));
    const std::int64_t span = std::int64_t(t1 - t0);
    return std::int16_t((2 * high - span) * kFullLevel * volume_ / (100 * span));
}

void Speaker::render(std::uint64_t until_us, std::vector<std::int16_t>& out) {
    for (const std::uint64_t end = sample_at(until_us); rendered_ < end; ++rendered_) {
        while (!changes_.empty() && changes_.front().sample <= rendered_) {
            divisor_ = changes_.front().divisor;
            changes_.pop_front();
        }
        const std::int16_t s = sample(rendered_);
        out.push_back(s);
        out.push_back(s);
    }
}

void Speaker::restart(std::uint64_t at_us) {
    changes_.clear();
    divisor_ = 0;
    rendered_ = sample_at(at_us);
}

}  // namespace libretro
