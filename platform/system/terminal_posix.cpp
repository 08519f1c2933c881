/*
 * Reads one raw byte from the terminal by switching off line mode and echo around a single
 * blocking read.
 */
#include "platform/system/terminal.h"

#include <cerrno>

#include <termios.h>
#include <unistd.h>

namespace sdl {

int terminal_key() {
    if (!isatty(STDIN_FILENO)) return -1;
    termios saved;
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return -1;
    termios raw = saved;
    raw.c_lflag &= ~tcflag_t(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    unsigned char c = 0;
    ssize_t n;
    // A signal that interrupts the read is no key, so the read starts again.
    do {
        n = read(STDIN_FILENO, &c, 1);
    } while (n < 0 && errno == EINTR);
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return n == 1 ? c : -1;
}

}  // namespace sdl
