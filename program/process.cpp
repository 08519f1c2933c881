#include "program/process.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

namespace program {
namespace {

void open_standard_descriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1) continue;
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

void hang_up(int) { kill(getpid(), SIGTERM); }

// Far more than the device and the backend take before the window opens,
// and room to spare for what reports running out later.
constexpr std::size_t kStartingMemory = 2 << 20;
constexpr std::size_t kStack = 512 << 10;

}  // namespace

void prepare_process() {
    open_standard_descriptors();
    signal(SIGPIPE, SIG_IGN);
    if (!ignored(SIGHUP)) {
        struct sigaction act {};
        act.sa_handler = hang_up;
        sigemptyset(&act.sa_mask);
        act.sa_flags = SA_RESTART;
        sigaction(SIGHUP, &act, nullptr);
    }
}

// The stack grown now to what the game and its libraries take: under a cap
// on address space, a stack that cannot grow later dies of SIGSEGV.
[[gnu::noinline]] char grow_stack() {
    volatile char stack[kStack];
    for (std::size_t i = 0; i < kStack; i += 1024) stack[i] = 0;
    return stack[0];
}

bool memory_to_start() {
    void* volatile room = std::malloc(kStartingMemory);  // volatile: a test the compiler must not drop
    std::free(room);
    if (room) grow_stack();  // within the room just found
    return room != nullptr;
}

}  // namespace program
