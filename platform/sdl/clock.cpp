#include "platform/sdl/clock.h"

#include <sys/prctl.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace sdl {

Nanos now() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return Nanos(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void sleep_until(Nanos until) {
    timespec ts{time_t(until / 1'000'000'000), long(until % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {}
}

Nanos WakeMargin::margin() const { return std::min(*std::max_element(recent_.begin(), recent_.end()), kMost) + kSpare; }

void WakeMargin::woke(Nanos late) {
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

void use_fine_timer_slack() { prctl(PR_SET_TIMERSLACK, 1UL); }

}  // namespace sdl
