/* The frames' pacing as the X server sees it: for SECONDS, the time each
 * frame reached the window (X DAMAGE, reported as soon as anything is drawn
 * there), and how far each interval between two frames is from the median
 * interval, the game's tick, in milliseconds (bench/run.sh):
 *   tarvune_pacing WINDOW SECONDS
 * prints "pacing P50 P90 P99 FRAMES". Intervals of two ticks or more (a
 * key wait, a life's end) are no tick's and are left out. */
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <math.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "ms_clock.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s WINDOW SECONDS\n", argv[0]);
        return 2;
    }
    const Window window = (Window)strtoul(argv[1], NULL, 0);
    const double seconds = atof(argv[2]);
    Display* display = XOpenDisplay(NULL);
    int event_base, error_base;
    if (!display || !XDamageQueryExtension(display, &event_base, &error_base)) return 1;
    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    XSync(display, False);
    size_t count = 0, room = 1024;
    double* interval = malloc(room * sizeof *interval);
    double last = -1;
    const double end = ms_now() + seconds * 1e3;
    struct pollfd fd = {ConnectionNumber(display), POLLIN, 0};
    for (double t = ms_now(); t < end; t = ms_now()) {
        if (!XPending(display) && poll(&fd, 1, (int)(end - t) + 1) <= 0) continue;
        XEvent e;
        XNextEvent(display, &e);
        if (e.type != event_base + XDamageNotify) continue;
        const double seen = ms_now();
        XDamageSubtract(display, damage, None, None);
        XFlush(display);
        if (last >= 0) {
            if (count == room) interval = realloc(interval, (room *= 2) * sizeof *interval);
            interval[count++] = seen - last;
        }
        last = seen;
    }
    if (count == 0) return 1;
    qsort(interval, count, sizeof *interval, by_value);
    const double tick = interval[count / 2];
    size_t ticks = 0;
    for (size_t i = 0; i < count; ++i)
        if (interval[i] < 2 * tick) interval[ticks++] = fabs(interval[i] - tick);
    qsort(interval, ticks, sizeof *interval, by_value);
    printf("pacing %.3f %.3f %.3f %zu\n", interval[ticks / 2], interval[ticks * 9 / 10], interval[ticks * 99 / 100],
           ticks);
    free(interval);
    return 0;
}
