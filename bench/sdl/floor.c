/* The floor under a present, with plain Xlib on the benchmark's X server: a
 * 1280x960 window sent whole and as a play tick's rectangles by
 * XShmPutImage, each waiting for the server (XSync) or only for the
 * completion event; an empty XSync; and a memcpy of the frame. Medians of
 * 100, in milliseconds of wall time. And the CPU one wake-up from a timed
 * sleep costs the process, however little it then does, in microseconds
 * (bench/run.sh):
 *   floor NAME VALUE */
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

enum { W = 1280, H = 960, N = 100 };

static double ms_now(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static int by_value(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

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

static void put(const XRectangle* r, int count, int sync) {
    for (int i = 0; i < count; ++i)
        XShmPutImage(display, window, gc, image, r[i].x, r[i].y, r[i].x, r[i].y, r[i].width, r[i].height,
                     !sync && i == count - 1);
    if (sync) {
        XSync(display, False);
        return;
    }
    XFlush(display);
    XEvent e;
    do XNextEvent(display, &e);
    while (e.type != completion);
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

int main(void) {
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
    const XRectangle whole = {0, 0, W, H};
    static char copy[W * H * 4];
    struct {
        const char* name;
        const XRectangle* rects;
        int count, sync;
    } cases[] = {
        {"shm_whole_sync", &whole, 1, 1},
        {"shm_whole_async", &whole, 1, 0},
        {"shm_tick_sync", kTick, 5, 1},
        {"shm_tick_async", kTick, 5, 0},
    };
    double took[N];
    for (size_t c = 0; c < sizeof cases / sizeof cases[0]; ++c) {
        for (int i = 0; i < N; ++i) {
            memset(image->data, i % 2 ? 0xff : 0x20, (size_t)image->bytes_per_line * H);
            const double start = ms_now();
            put(cases[c].rects, cases[c].count, cases[c].sync);
            took[i] = ms_now() - start;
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
