/* A player for recording demos: watches the game's window and steers the
 * figure to the gift round the balls (or straight at the biggest ball),
 * answering the end of each life with the space bar. Ends with status 0 once
 * the play-again prompt shows (with point, also once the points change), or
 * with 1 in the middle of a life once its time is up. Keys are typed with
 * xdotool.
 *   steer WINDOW SECONDS gift|ball|point */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { W = 640, H = 480, TOP = 37, BOTTOM = 463, FIG_W = 20, FIG_H = 35 };

static unsigned px[H][W];

/* Refreshes px, which count, find and balls read, so they must run after it. The mask keeps the
   low 24 bits, letting pixels be compared with plain 0xRRGGBB values. */
static void grab(Display* d, Window w) {
    XImage* img = XGetImage(d, w, 0, 0, W, H, AllPlanes, ZPixmap);
    if (!img) exit(2);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) px[y][x] = (unsigned)XGetPixel(img, x, y) & 0xFFFFFF;
    XDestroyImage(img);
}

/* Waits for xdotool to finish; a failed command ends the player with status 2. */
static void key(const char* name) {
    char cmd[128];
    snprintf(cmd, sizeof cmd, "xdotool key %s", name);
    if (system(cmd) != 0) exit(2);
}

/* Both corners are inclusive and are clamped to the playfield, so a box wholly outside it gives 0. */
static int count(unsigned colour, int x0, int y0, int x1, int y1) {
    int n = 0;
    if (x0 < 1) x0 = 1;
    if (y0 < TOP) y0 = TOP;
    if (x1 > W - 2) x1 = W - 2;
    if (y1 > BOTTOM) y1 = BOTTOM;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += px[y][x] == colour;
    return n;
}

/* The top-left corner of the pixels of `colour` in the playfield. */
static int find(unsigned colour, int* fx, int* fy) {
    /* Starts beyond the largest column and row, so an unchanged minx means the colour was not
       found. The two minima may come from different pixels. */
    int minx = W, miny = H;
    for (int y = TOP; y <= BOTTOM; ++y)
        for (int x = 1; x < W - 1; ++x)
            if (px[y][x] == colour) {
                if (x < minx) minx = x;
                if (y < miny) miny = y;
            }
    *fx = minx;
    *fy = miny;
    return minx < W;
}

/* The points field of the status line, as a digest of its white pixels;
 * 0 while it is blank. */
static unsigned points_field(void) {
    unsigned sum = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 160; ++x) sum = sum * 31 + (px[y][x] == 0xFFFFFF ? 1u + (unsigned)(y * W + x) : 0u);
    return sum;
}

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

/* The balls on the screen: each ring of white pixels, its centre and radius. */
typedef struct {
    double x, y, r;
} Ball;

static unsigned char seen[H][W];

/* Flood-fills each group of white pixels, diagonals included, and keeps the box round it. Returns
   how many balls were written to out, never more than `most`. */
static int balls(Ball* out, int most) {
    static int stack[W * H][2];
    memset(seen, 0, sizeof seen);
    int n = 0;
    for (int y = TOP; y <= BOTTOM; ++y)
        for (int x = 1; x < W - 1; ++x) {
            if (px[y][x] != 0xFFFFFF || seen[y][x]) continue;
            int top = 0, x0 = x, x1 = x, y0 = y, y1 = y, pixels = 0;
            stack[top][0] = x, stack[top][1] = y, ++top, seen[y][x] = 1;
            while (top) {
                --top;
                const int cx = stack[top][0], cy = stack[top][1];
                ++pixels;
                if (cx < x0) x0 = cx;
                if (cx > x1) x1 = cx;
                if (cy < y0) y0 = cy;
                if (cy > y1) y1 = cy;
                for (int j = -1; j <= 1; ++j)
                    for (int i = -1; i <= 1; ++i) {
                        const int nx = cx + i, ny = cy + j;
                        if (nx < 1 || nx > W - 2 || ny < TOP || ny > BOTTOM) continue;
                        if (seen[ny][nx] || px[ny][nx] != 0xFFFFFF) continue;
                        /* Marked when pushed rather than when popped, so a pixel enters the stack
                           only once and W * H entries are enough. */
                        seen[ny][nx] = 1;
                        stack[top][0] = nx, stack[top][1] = ny, ++top;
                    }
            }
            /* Small white specks are not balls. Once out is full, further rings are still filled
               but not stored. */
            if (pixels < 30 || n == most) continue;
            /* The longer side gives the radius: columns 100 to 140 and rows 50 to 90 make a ball
               at (120, 70) with radius 20. */
            const double r = ((x1 - x0) > (y1 - y0) ? (x1 - x0) : (y1 - y0)) / 2.0;
            out[n].x = (x0 + x1) / 2.0, out[n].y = (y0 + y1) / 2.0, out[n].r = r;
            ++n;
        }
    return n;
}

/* How many steps the figure can take in direction k before a corner of its
 * box comes near a ball, up to `steps`. */
static int safe_steps(int fx, int fy, int k, const Ball* b, int nb, int steps, double* endx, double* endy) {
    /* The same order as names in main: right, down, left, up. */
    static const int dx[] = {1, 0, -1, 0}, dy[] = {0, 1, 0, -1};
    double x = fx, y = fy;
    for (int t = 1; t <= steps; ++t) {
        const double nx = x + dx[k] * 2.5, ny = y + dy[k] * 2.5;
        /* A step that would cross the playfield's edge is not taken, but t still advances, so
           waiting at a wall is also tested against the growing margin. */
        if (nx + 21 < W - 1 && nx > 1 && ny + 36 < BOTTOM + 1 && ny > TOP) x = nx, y = ny;
        for (int i = 0; i < nb; ++i) {
            /* The balls are held still here, so the margin widens instead: 8 pixels at the first
               step, 34 at the fourteenth. */
            const double margin = 6 + 2.0 * t;
            const double cx[] = {x, x + 19, x, x + 19}, cy[] = {y, y, y + 34, y + 34};
            for (int c = 0; c < 4; ++c) {
                const double ddx = cx[c] - b[i].x, ddy = cy[c] - b[i].y;
                if (ddx * ddx + ddy * ddy < (b[i].r + margin) * (b[i].r + margin)) {
                    *endx = x, *endy = y;
                    return t - 1;
                }
            }
        }
    }
    *endx = x, *endy = y;
    return steps;
}

/* Distance left over once a and b are more than size apart: gap(150, 100, 19) is 31, gap(100, 90,
   19) is 0. */
static double gap(double a, double b, double size) {
    const double d = a > b ? a - b : b - a;
    return d > size ? d - size : 0;
}

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    Display* d = XOpenDisplay(NULL);
    if (!d) return 2;
    const Window w = (Window)strtoul(argv[1], NULL, 0);
    const double limit = argc > 2 ? atof(argv[2]) : 600, start = now();
    const int reckless = argc > 3 && strcmp(argv[3], "ball") == 0;
    const int until_point = argc > 3 && strcmp(argv[3], "point") == 0;
    unsigned points_seen = 0;
    static const char* names[] = {"Right", "Down", "Left", "Up"};
    int sent = -1;
    unsigned last_sum = 0;
    double still_since = now();
    for (;;) {
        grab(d, w);
        if (count(0xFFFFFF, 255, 232, 383, 239) > 20 && count(0x55FFFF, 1, TOP, W - 2, BOTTOM) == 0) return 0;
        if (until_point) {
            /* The points field, once written, changes only with the points. */
            const unsigned field = points_field();
            if (field && points_seen && field != points_seen) return 0;
            if (field) points_seen = field;
        }
        int fx, fy, gx, gy;
        /* "Press Space bar !" under the status line. */
        int message = 0;
        for (int y = 26; y <= 33; ++y)
            for (int x = 275; x <= 410; ++x) message += px[y][x] == 0xFFFFFF;
        if (message) {
            key("space");
            sent = -1;
            usleep(400000);
            continue;
        }
        if (!find(0x55FFFF, &fx, &fy) || !find(0xFF5555, &gx, &gy)) {
            usleep(30000);
            continue;
        }
        if (now() - start > limit) return 1;
        Ball b[8];
        const int nb = balls(b, 8);
        if (reckless && nb) {
            int big = 0;
            for (int i = 1; i < nb; ++i)
                if (b[i].r > b[big].r) big = i;
            gx = (int)b[big].x, gy = (int)b[big].y;
        }
        int best = 0;
        double best_score = 1e18;
        const int steps = 14;
        for (int k = 0; k < 4; ++k) {
            double ex, ey;
            const int safe = safe_steps(fx, fy, k, b, reckless ? 0 : nb, steps, &ex, &ey);
            double score = gap(gx, ex, 19) + gap(gy, ey, 34) + 1000.0 * (steps - safe);
            if (k == sent) score -= 2;
            if (score < best_score) best_score = score, best = k;
        }
        unsigned sum = 0;
        for (int y = TOP; y <= BOTTOM; y += 3)
            for (int x = 1; x < W - 1; x += 3) sum = sum * 31 + px[y][x];
        if (sum != last_sum) still_since = now();
        last_sum = sum;
        if (best != sent || now() - still_since > 0.5) {
            key(names[best]);
            sent = best;
            if (now() - still_since > 0.5) still_since = now();
        }
        usleep(5000);
    }
}
