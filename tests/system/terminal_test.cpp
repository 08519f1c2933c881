/*
 * Runs terminal_key in a child process, once on a pseudo-terminal the parent types into and once
 * with /dev/null as standard input. The child reports through its output or its exit status, which
 * the parent collects before it checks.
 */
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/system/terminal.h"

namespace {

// The child reads one key and reports it with the terminal's mode afterwards.
[[noreturn]] void report_key() {
    int key = sdl::terminal_key();
    termios t;
    tcgetattr(STDIN_FILENO, &t);
    std::printf("[key=%d canonical=%d echo=%d]", key, !!(t.c_lflag & ICANON), !!(t.c_lflag & ECHO));
    // _exit does not flush stdio, so this must come first; _exit in turn keeps the child from
    // running on into the parent's tests.
    std::fflush(stdout);
    _exit(0);
}

std::string read_all(int fd) {
    std::string out;
    char buf[256];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0) break;
        ssize_t n = read(fd, buf, sizeof buf);
        // On Linux the master's read fails once the child has gone, which ends the loop as an end
        // of file does.
        if (n <= 0) break;
        out.append(buf, std::size_t(n));
    }
    return out;
}

bool echo_off(int master) {
    termios t;
    return tcgetattr(master, &t) == 0 && !(t.c_lflag & ECHO);
}

TEST(Terminal, ReadsOneKeyWithoutEchoOrEnterAndRestoresTheMode) {
    int master;
    pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    if (child == 0) report_key();
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // A key typed before the child turns echo off would be echoed into out, so the parent waits
    // for that, five seconds at most.
    while (!echo_off(master) && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(write(master, "q", 1), 1);
    std::string out = read_all(master);
    int status;
    waitpid(child, &status, 0);
    close(master);
    EXPECT_EQ(out, "[key=113 canonical=1 echo=1]") << "no echo of the key, and the mode is back";
}

TEST(Terminal, EndsAtOnceWithoutATerminal) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int null = open("/dev/null", O_RDONLY);
        dup2(null, STDIN_FILENO);
        _exit(sdl::terminal_key() == -1 ? 0 : 1);
    }
    int status;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
