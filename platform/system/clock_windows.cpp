#include "platform/system/clock.h"

#include <windows.h>

#include <timeapi.h>

namespace sdl {

namespace {

// Not in every SDK's headers; Windows 10 1803 and later know it.
constexpr DWORD kHighResolutionTimer = 0x00000002;  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION

// The thread's waitable timer: a high-resolution one where Windows has them,
// else a plain one on a system timer of 1 ms.
HANDLE wait_timer() {
    thread_local HANDLE timer = [] {
        HANDLE made = CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS);
        if (made) return made;
        timeBeginPeriod(1);
        return CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    }();
    return timer;
}

LONGLONG counter_frequency() {
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    return frequency;
}

}  // namespace

Nanos now() {
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    const LONGLONG f = counter_frequency();
    return Nanos(count.QuadPart / f) * 1'000'000'000 + Nanos(count.QuadPart % f) * 1'000'000'000 / f;
}

void sleep_until(Nanos until) {
    const Nanos left = until - now();
    if (left <= 0) return;
    LARGE_INTEGER due;
    due.QuadPart = -LONGLONG((left + 99) / 100);  // relative, in 100 ns
    HANDLE timer = wait_timer();
    if (timer && SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE))
        WaitForSingleObject(timer, INFINITE);
    else
        Sleep(DWORD((left + kMillisecond - 1) / kMillisecond));
}

void use_fine_timer_slack() { wait_timer(); }

}  // namespace sdl
