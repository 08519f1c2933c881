/*
 * Fills the standard descriptors, then sets the signals, and gives the plain POSIX answers about
 * fonts and arguments.
 */
#include "program/process.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace program {
namespace {

void open_standard_descriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1) continue;
        // open takes the lowest free number. Going up from 0, that is normally `fd` itself, and
        // nothing has to be moved.
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0 && null != fd) {
            dup2(null, fd);
            ::close(null);
        }
    }
}

bool ignored(int sig) {
    struct sigaction current {};
    return sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// Both calls are among those a signal handler may make.
void hang_up(int) { kill(getpid(), SIGTERM); }

}  // namespace

void prepare_process() {
    open_standard_descriptors();
    signal(SIGPIPE, SIG_IGN);
    // Started under nohup, the game finds SIGHUP ignored and leaves it so.
    if (!ignored(SIGHUP)) {
        struct sigaction act {};
        act.sa_handler = hang_up;
        sigemptyset(&act.sa_mask);
        act.sa_flags = SA_RESTART;
        sigaction(SIGHUP, &act, nullptr);
    }
}

void locate_fonts() {}

std::string missing_font_hint(const std::string& file) {
    return "the Debian package console-setup-linux provides " + file;
}

std::vector<std::string> command_line(int argc, char* argv[]) { return {argv, argv + argc}; }

}  // namespace program
