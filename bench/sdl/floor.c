/* The floor under a present, with plain Xlib on the benchmark's X server: a
 * 1280x960 window sent whole and as a play tick's rectangles by
 * XShmPutImage, waiting for the server (XSync); and asynchronously, as the
 * game sends, the client's side alone (the requests sent) and then the
 * server's completion event; an empty XSync; and a memcpy of the frame.
 * Medians of 100, in milliseconds of wall time. And the CPU one wake-up from
 * a timed sleep costs the process, however little it then does, in
 * microseconds (bench/run.sh):
 *   floor NAME VALUE
 * With "play [draw]", the floor under the play rows instead: a tick's
 * rectangles sent every 60 ms until killed, sleeping to an absolute deadline
 * between ticks, and with "draw" their pixels written first, as a tick
 * changes them; bench/run.sh measures its CPU as it does the game's. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

#include "ms_clock.h"

enum { W = 1280, H = 960, N = 100 };

static double median(double* v) {
    qsort(v, N, sizeof *v, by_value);
    return v[N / 2];
}

/* A tick's rectangles at scale 2: three balls, the figure, the gift. */
static const XRectangle kTick[] = {
    {96, 256, 288, 284}, {496, 296, 208, 204}, {916, 356, 88, 84}, {600, 760, 42, 72}, {1000, 120, 40, 70},
};

static Display* display;
static Window window;
static GC gc;
static XImage* image;
static int completion;

static void send(const XRectangle* r, int count, int completed) {
    for (int i = 0; i < count; ++i)
        XShmPutImage(display, window, gc, image, r[i].x, r[i].y, r[i].x, r[i].y, r[i].width, r[i].height,
                     completed && i == count - 1);
    XFlush(display);
}

static void completion_come(void) {
    XEvent e;
    do XNextEvent(display, &e);
    while (e.type != completion);
}

/* Wall time of a put: waiting for the server (XSync), or, asynchronously,
 * the client's side or the wait for the completion after it. */
enum Part { SYNC, CLIENT, SERVER };

static double put(const XRectangle* r, int count, enum Part part) {
    double start = ms_now();
    send(r, count, part != SYNC);
    if (part == SYNC) XSync(display, False);
    if (part == CLIENT) {
        const double took = ms_now() - start;
        completion_come();
        return took;
    }
    if (part == SERVER) {
        start = ms_now();
        completion_come();
    }
    return ms_now() - start;
}

/* The rectangles' pixels changed, as a tick wipes and redraws its balls. */
static void draw(const XRectangle* r, int count, unsigned colour) {
    for (int i = 0; i < count; ++i)
        for (int y = r[i].y; y < r[i].y + r[i].height; ++y) {
            unsigned* row = (unsigned*)(image->data + (size_t)y * image->bytes_per_line) + r[i].x;
            for (int x = 0; x < r[i].width; ++x) row[x] = colour;
        }
}

/* A tick every 60 ms on an absolute deadline, as the game's delay keeps it:
 * the last tick's completion read, the rectangles (drawn and) sent. */
static void play(int drawn) {
    struct timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (unsigned tick = 0;; ++tick) {
        while (XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
        }
        if (drawn) draw(kTick, 5, tick % 2 ? 0xffffff : 0x202020);
        send(kTick, 5, 1);
        next.tv_nsec += 60 * 1000000;
        if (next.tv_nsec >= 1000000000) {
            next.tv_nsec -= 1000000000;
            ++next.tv_sec;
        }
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, NULL)) {}
    }
}

/* CPU time of this thread, in microseconds. */
static double cpu_us(void) {
    struct timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

/* Sleeps of 10 ms, each timed on the CPU it took. */
static void wake_up(void) {
    double took[N];
    for (int i = 0; i < N; ++i) {
        const double start = cpu_us();
        poll(NULL, 0, 10);
        took[i] = cpu_us() - start;
    }
    printf("floor wake_up_us %.1f\n", median(took));
}

int main(int argc, char** argv) {
    display = XOpenDisplay(NULL);
    if (!display || !XShmQueryExtension(display)) return 1;
    const int screen = DefaultScreen(display);
    window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, W, H, 0, 0, 0);
    XMapWindow(display, window);
    XSync(display, False);
    gc = XCreateGC(display, window, 0, NULL);
    XShmSegmentInfo segment;
    image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap, NULL,
                            &segment, W, H);
    segment.shmid = shmget(IPC_PRIVATE, (size_t)image->bytes_per_line * H, IPC_CREAT | 0600);
    segment.shmaddr = image->data = shmat(segment.shmid, NULL, 0);
    segment.readOnly = False;
    XShmAttach(display, &segment);
    XSync(display, False);
    shmctl(segment.shmid, IPC_RMID, NULL);
    completion = XShmGetEventBase(display) + ShmCompletion;
    if (argc > 1 && strcmp(argv[1], "play") == 0) play(argc > 2 && strcmp(argv[2], "draw") == 0);
    const XRectangle whole = {0, 0, W, H};
    static char copy[W * H * 4];
    struct {
        const char* name;
        const XRectangle* rects;
        int count;
        enum Part part;
    } cases[] = {
        {"shm_whole_sync", &whole, 1, SYNC},   {"shm_whole_put", &whole, 1, CLIENT},
        {"shm_whole_done", &whole, 1, SERVER}, {"shm_tick_sync", kTick, 5, SYNC},
        {"shm_tick_put", kTick, 5, CLIENT},    {"shm_tick_done", kTick, 5, SERVER},
    };
    double took[N];
    for (size_t c = 0; c < sizeof cases / sizeof cases[0]; ++c) {
        for (int i = 0; i < N; ++i) {
            memset(image->data, i % 2 ? 0xff : 0x20, (size_t)image->bytes_per_line * H);
            took[i] = put(cases[c].rects, cases[c].count, cases[c].part);
        }
        printf("floor %s %.3f\n", cases[c].name, median(took));
    }
    for (int i = 0; i < N; ++i) {
        const double start = ms_now();
        XSync(display, False);
        took[i] = ms_now() - start;
    }
    printf("floor xsync %.3f\n", median(took));
    for (int i = 0; i < N; ++i) {
        const double start = ms_now();
        memcpy(copy, image->data, sizeof copy);
        __asm__ volatile("" : : "r"(copy) : "memory"); /* the copy is made, though nobody reads it */
        took[i] = ms_now() - start;
    }
    printf("floor memcpy %.3f\n", median(took));
    XShmDetach(display, &segment);
    XCloseDisplay(display);
    wake_up();
    return 0;
}
