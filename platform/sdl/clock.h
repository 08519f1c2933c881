// The monotonic clock, in nanoseconds, and a precise sleep on it.
#pragma once

#include "platform/backend_layer.h"

#include <cstdint>

namespace sdl {

using Nanos = std::int64_t;
constexpr Nanos kMillisecond = 1'000'000;

Nanos now();
// Sleeps until the absolute time `until` (to within the timer's slack, a few
// tens of microseconds); resumes after signals.
void sleep_until(Nanos until);

}  // namespace sdl
