#include "platform/system/quit_signals.h"

#include <signal.h>
#include <unistd.h>

namespace sdl {

namespace {

// Longer than any wait of the game (the 3 s laughing face), so that a game
// that can still act on the quit does.
constexpr unsigned kGraceSeconds = 5;

constexpr int kQuitSignals[] = {SIGINT, SIGTERM};
struct sigaction g_sdl[2];  // SDL's own handler of each

void on_quit(int sig) {
    const struct sigaction& sdl = g_sdl[sig == SIGINT ? 0 : 1];
    if (sdl.sa_handler != SIG_DFL && sdl.sa_handler != SIG_IGN) sdl.sa_handler(sig);
    alarm(kGraceSeconds);
}

void on_alarm(int) {
    static const char kMessage[] = "tarvune: told to quit, but the display does not answer: ending now\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    _exit(1);
}

}  // namespace

void watch_quit_signals() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    struct sigaction act {};
    sigemptyset(&act.sa_mask);
    act.sa_handler = on_alarm;
    sigaction(SIGALRM, &act, nullptr);
    for (int i = 0; i < 2; ++i) {
        sigaction(kQuitSignals[i], nullptr, &g_sdl[i]);
        if (g_sdl[i].sa_handler == SIG_IGN) continue;  // a background job's SIGINT stays ignored
        act.sa_handler = on_quit;
        act.sa_flags = SA_RESTART;
        sigaction(kQuitSignals[i], &act, nullptr);
    }
}

}  // namespace sdl
