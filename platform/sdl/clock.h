// The monotonic clock, in nanoseconds, and a precise sleep on it.
#pragma once

#if !defined(TARVUNE_LAYER_BACKEND) && !defined(TARVUNE_LAYER_PROGRAM) && !defined(TARVUNE_LAYER_TEST)
#error "a backend's headers are for programs and tests: the game and the device never see one"
#endif

#include <cstdint>

namespace sdl {

using Nanos = std::int64_t;
constexpr Nanos kMillisecond = 1'000'000;

Nanos now();
// Sleeps until the absolute time `until` (to within the timer's slack, a few
// tens of microseconds); resumes after signals.
void sleep_until(Nanos until);

}  // namespace sdl
