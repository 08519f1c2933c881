/*
 * Waits end precisely by sleeping to a margin before the time and spinning through the rest, the
 * margin following the latest of the recent wake-ups.
 */
#include "platform/sdl/clock.h"

#include <algorithm>

namespace sdl {

Nanos WakeMargin::margin() const { return std::min(*std::max_element(recent_.begin(), recent_.end()), kMost) + kSpare; }

void WakeMargin::woke(Nanos late) {
    // An early wake-up counts as zero.
    recent_[next_] = std::max<Nanos>(late, 0);
    next_ = (next_ + 1) % kRecent;
}

void finish_at(Nanos until) {
    static WakeMargin wake;
    const Nanos wake_at = until - wake.margin();
    if (now() < wake_at) {
        sleep_until(wake_at);
        wake.woke(now() - wake_at);
    }
    while (now() < until) {}
}

}  // namespace sdl
