/* Preloaded into the game by bench/run.sh: writes one line to the file named
 * by $TARVUNE_PRESENT_LOG for each frame the game presents, once the display
 * has it: the wall clock in nanoseconds, and with $TARVUNE_PRESENT_FIGURE set
 * the top-left corner of the figure (colour 11) in the playfield, in screen
 * pixels, or -1 -1. With $TARVUNE_VIRTUAL_PAD set, a virtual game controller
 * is plugged in once the game has started its controllers. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static FILE* log_file;

static void figure_at(SDL_Window* window, int* fx, int* fy) {
    *fx = *fy = -1;
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s || s->format->BytesPerPixel != 4) return;
    int scale = s->w / 640 < s->h / 480 ? s->w / 640 : s->h / 480;
    if (scale < 1) return;
    const int left = (s->w - 640 * scale) / 2, top = (s->h - 480 * scale) / 2;
    const Uint32 cyan = SDL_MapRGB(s->format, 0x55, 0xFF, 0xFF);
    for (int y = 40; y < 460 && *fy < 0; ++y) {
        const Uint32* row = (const Uint32*)((const Uint8*)s->pixels + (size_t)(top + y * scale) * s->pitch);
        for (int x = 1; x < 639; ++x)
            if (row[left + x * scale] == cyan) {
                *fy = y;
                break;
            }
    }
    if (*fy < 0) return;
    for (int x = 1; x < 639 && *fx < 0; ++x)
        for (int y = *fy; y < *fy + 36 && y < 460; ++y) {
            const Uint32* row = (const Uint32*)((const Uint8*)s->pixels + (size_t)(top + y * scale) * s->pitch);
            if (row[left + x * scale] == cyan) {
                *fx = x;
                break;
            }
        }
}

static void presented(SDL_Window* window) {
    if (!log_file) {
        const char* path = getenv("TARVUNE_PRESENT_LOG");
        if (!path || !(log_file = fopen(path, "w"))) return;
    }
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    int fx = -1, fy = -1;
    if (window && getenv("TARVUNE_PRESENT_FIGURE")) figure_at(window, &fx, &fy);
    fprintf(log_file, "%lld %d %d\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec, fx, fy);
    fflush(log_file);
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
