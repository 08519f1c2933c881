/*
 * Ends waits on time by sleeping short of the deadline and spinning the rest, with the early
 * margin learnt from recent oversleeps.
 */
#include "platform/system/clock.h"

#include <algorithm>

namespace sdl {

int ms_until(Nanos until) { return int((std::max<Nanos>(until - now(), 0) + kMillisecond - 1) / kMillisecond); }

Nanos WakeMargin::margin() const {
    if (count_ == 0) return kStart;
    std::array<Nanos, kRecent> late = recent_;
    const auto end = late.begin() + std::ptrdiff_t(count_);
    // With 256 sleeps recorded, the two latest are passed over and the third latest counts; below
    // 128 the division gives 0 and none is.
    const auto kept = end - 1 - std::ptrdiff_t(count_ * kForgiven / kRecent);
    std::nth_element(late.begin(), kept, end);
    return std::min(*kept, kMost) + kSpare;
}

void WakeMargin::woke(Nanos late) {
    recent_[next_] = std::max<Nanos>(late, 0);
    next_ = (next_ + 1) % kRecent;
    count_ = std::min(count_ + 1, kRecent);
}

void finish_at(Nanos until, WakeMargin& wake) {
    const Nanos wake_at = until - wake.margin();
    if (now() < wake_at) {
        sleep_until(wake_at);
        wake.woke(now() - wake_at);
    }
    while (now() < until) {}
}

}  // namespace sdl
