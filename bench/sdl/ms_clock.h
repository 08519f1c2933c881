/* For the small Xlib programs: the monotonic clock in milliseconds, and an
 * order of doubles for qsort. */
#pragma once

#include <time.h>

static inline double ms_now(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static inline int by_value(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}
