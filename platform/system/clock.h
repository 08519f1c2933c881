// The monotonic clock, in nanoseconds, and a precise sleep on it.
#pragma once

#include "platform/backend_layer.h"

#include <array>
#include <cstdint>

namespace sdl {

using Nanos = std::int64_t;
constexpr Nanos kMillisecond = 1'000'000;

Nanos now();
// The whole milliseconds from now to `until`, rounded up; 0 once it is past.
int ms_until(Nanos until);
// Sleeps until the absolute time `until` (to within the timer's slack and the
// wake-up's latency, a few tens of microseconds); resumes after signals.
void sleep_until(Nanos until);
// How early a precise wait stops sleeping to watch the clock: how late the
// recent sleeps woke after their time, but for the latest one in a hundred,
// and a little more; never more than a spin of a few tens of microseconds
// buys back. A machine busier than that wakes the wait late, and the wait
// takes it rather than spin a core on every delay.
class WakeMargin {
public:
    static constexpr Nanos kSpare = 15'000;
    static constexpr Nanos kMost = 30'000;  // lateness beyond is the machine's, not worth a spin
    static constexpr Nanos kStart = kMost + kSpare;
    static constexpr std::size_t kRecent = 256;
    static constexpr std::size_t kForgiven = 2;  // of kRecent, the latest wake-ups left out

    Nanos margin() const;
    // A sleep woke `late` after the time it was given.
    void woke(Nanos late);

private:
    std::array<Nanos, kRecent> recent_{};
    std::size_t count_ = 0;  // of recent_ filled
    std::size_t next_ = 0;
};

// Ends at `until` to within a few microseconds where the machine has a core to
// spare: sleeps to shortly before it (by the margin `wake`'s recent sleeps
// called for), then watches the clock; a sleep that wakes past `until`
// returns at once.
void finish_at(Nanos until, WakeMargin& wake);
// Asks the system to wake this thread's sleeps as exactly as it can (Linux's
// default timer slack is 50 microseconds; Windows's plain timers, 15.6 ms).
void use_fine_timer_slack();

}  // namespace sdl
