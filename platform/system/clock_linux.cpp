/*
 * Reads and sleeps on one monotonic clock; deadlines are absolute, so a sleep restarted after a
 * signal still ends at the same time.
 */
#include "platform/system/clock.h"

#include <sys/prctl.h>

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

void use_fine_timer_slack() { prctl(PR_SET_TIMERSLACK, 1UL); }

}  // namespace sdl
