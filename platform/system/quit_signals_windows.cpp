#include "platform/system/quit_signals.h"

#include <windows.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace sdl {

namespace {

// Longer than any wait of the game (the 3 s laughing face), so that a game
// that can still act on the quit does.
constexpr DWORD kGraceMs = 5000;

using Handler = void (*)(int);
Handler g_sdl_int = SIG_DFL, g_sdl_term = SIG_DFL;  // SDL's own handler of each

void CALLBACK on_grace_over(void*, BOOLEAN) {
    std::fputs("tarvune: told to quit, but the display does not answer: ending now\n", stderr);
    std::fflush(stderr);
    _exit(1);
}

// The C library resets a handler as it calls it, and SDL's sets itself again:
// this one goes back in place after it.
void on_quit(int sig) {
    const Handler sdl = sig == SIGINT ? g_sdl_int : g_sdl_term;
    if (sdl != SIG_DFL && sdl != SIG_IGN) sdl(sig);
    std::signal(sig, on_quit);
    HANDLE timer;
    CreateTimerQueueTimer(&timer, nullptr, on_grace_over, nullptr, kGraceMs, 0, WT_EXECUTEONLYONCE);
}

}  // namespace

void watch_quit_signals() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    g_sdl_int = std::signal(SIGINT, on_quit);
    g_sdl_term = std::signal(SIGTERM, on_quit);
}

}  // namespace sdl
