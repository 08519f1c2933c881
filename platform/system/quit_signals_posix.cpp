#include "platform/system/quit_signals.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace sdl {

namespace {

// Longer than any wait of the game (the 3 s laughing face), so that a game
// that can still act on the quit does.
constexpr unsigned kGraceSeconds = 5;

constexpr int kQuitSignals[] = {SIGINT, SIGTERM};
struct sigaction g_sdl[2];  // SDL's own handler of each
int g_came[2] = {-1, -1};   // a pipe written to as a quit signal comes

void on_quit(int sig) {
    const int saved = errno;
    const struct sigaction& sdl = g_sdl[sig == SIGINT ? 0 : 1];
    if (sdl.sa_handler != SIG_DFL && sdl.sa_handler != SIG_IGN) sdl.sa_handler(sig);
    [[maybe_unused]] const ssize_t written = write(g_came[1], "q", 1);
    alarm(kGraceSeconds);
    errno = saved;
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
    if (pipe2(g_came, O_CLOEXEC | O_NONBLOCK) != 0) g_came[0] = g_came[1] = -1;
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

int quit_signal_fd() { return g_came[0]; }

void take_quit_signal() {
    char taken[8];
    while (read(g_came[0], taken, sizeof taken) > 0) {}
}

}  // namespace sdl
