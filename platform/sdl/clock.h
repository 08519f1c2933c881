// The monotonic clock, in nanoseconds, and a precise sleep on it.
#pragma once

#include "platform/backend_layer.h"

#include <cstdint>

namespace sdl {

using Nanos = std::int64_t;
constexpr Nanos kMillisecond = 1'000'000;

Nanos now();
// Sleeps until the absolute time `until` (to within the timer's slack and the
// wake-up's latency, a few tens of microseconds); resumes after signals.
void sleep_until(Nanos until);
// Ends at `until` to within a few microseconds: sleeps to shortly before it,
// then watches the clock.
void finish_at(Nanos until);
// Asks the kernel to wake this thread's sleeps as exactly as it can (the
// default slack is 50 microseconds).
void use_fine_timer_slack();

}  // namespace sdl
