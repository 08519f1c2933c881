/* Preloaded into the game by bench/run.sh: writes one line to the file named
 * by $TARVUNE_PRESENT_LOG for each frame the game presents, once the display
 * has it: the wall clock in nanoseconds, and with $TARVUNE_PRESENT_FIGURE set
 * the top-left corner of the figure (colour 11) in the playfield, in screen
 * pixels, or -1 -1. With $TARVUNE_VIRTUAL_PAD set, a virtual game controller
 * is plugged in once the game has started its controllers. */
#define _GNU_SOURCE
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static FILE* log_file;

/* The figure in a picture of w x h 32-bit pixels, `pitch` bytes a row. */
static void figure_in(const Uint8* pixels, int pitch, int w, int h, Uint32 cyan, int* fx, int* fy) {
    *fx = *fy = -1;
    int scale = w / 640 < h / 480 ? w / 640 : h / 480;
    if (scale < 1) return;
    const int left = (w - 640 * scale) / 2, top = (h - 480 * scale) / 2;
    for (int y = 40; y < 460 && *fy < 0; ++y) {
        const Uint32* row = (const Uint32*)(pixels + (size_t)(top + y * scale) * pitch);
        for (int x = 1; x < 639; ++x)
            if (row[left + x * scale] == cyan) {
                *fy = y;
                break;
            }
    }
    if (*fy < 0) return;
    for (int x = 1; x < 639 && *fx < 0; ++x)
        for (int y = *fy; y < *fy + 36 && y < 460; ++y) {
            const Uint32* row = (const Uint32*)(pixels + (size_t)(top + y * scale) * pitch);
            if (row[left + x * scale] == cyan) {
                *fx = x;
                break;
            }
        }
}

static void figure_at(SDL_Window* window, int* fx, int* fy) {
    *fx = *fy = -1;
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s || s->format->BytesPerPixel != 4) return;
    figure_in(s->pixels, s->pitch, s->w, s->h, SDL_MapRGB(s->format, 0x55, 0xFF, 0xFF), fx, fy);
}

static int log_open(void) {
    if (!log_file) {
        const char* path = getenv("TARVUNE_PRESENT_LOG");
        if (!path || !(log_file = fopen(path, "w"))) return 0;
    }
    return 1;
}

static void log_present(int fx, int fy) {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    fprintf(log_file, "%lld %d %d\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec, fx, fy);
    fflush(log_file);
}

static void presented(SDL_Window* window) {
    if (!log_open()) return;
    int fx = -1, fy = -1;
    if (window && getenv("TARVUNE_PRESENT_FIGURE")) figure_at(window, &fx, &fy);
    log_present(fx, fy);
}

/* The game's own shared-memory presents: the last put of a frame asks for
 * its completion. */
Bool XShmPutImage(Display* display, Drawable d, GC gc, XImage* image, int src_x, int src_y, int dst_x, int dst_y,
                  unsigned int width, unsigned int height, Bool send_event) {
    static Bool (*real)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int, unsigned int, Bool);
    if (!real)
        real = (Bool(*)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int, unsigned int, Bool))dlsym(
            RTLD_NEXT, "XShmPutImage");
    const Bool result = real(display, d, gc, image, src_x, src_y, dst_x, dst_y, width, height, send_event);
    if (send_event && log_open()) {
        int fx = -1, fy = -1;
        if (getenv("TARVUNE_PRESENT_FIGURE") && image->bits_per_pixel == 32)
            figure_in((const Uint8*)image->data, image->bytes_per_line, image->width, image->height, 0x55FFFF, &fx,
                      &fy);
        log_present(fx, fy);
    }
    return result;
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static int (*real)(SDL_Window*);
    if (!real) real = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    const int result = real(window);
    presented(window);
    return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static int (*real)(SDL_Window*, const SDL_Rect*, int);
    if (!real) real = (int (*)(SDL_Window*, const SDL_Rect*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    const int result = real(window, rects, count);
    presented(window);
    return result;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*real)(SDL_Renderer*);
    if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    presented(NULL);
}

int SDL_PollEvent(SDL_Event* event) {
    static int (*real)(SDL_Event*);
    static int plugged;
    if (!real) real = (int (*)(SDL_Event*))dlsym(RTLD_NEXT, "SDL_PollEvent");
    if (!plugged && getenv("TARVUNE_VIRTUAL_PAD") && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        plugged = 1;
        SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX,
                                  0);
    }
    return real(event);
}
