#include "program/process.h"

#include <cstdlib>

namespace program {
namespace {

// Far more than the device and the backend take before the window opens,
// and room to spare for what reports running out later.
constexpr std::size_t kStartingMemory = 2 << 20;
constexpr std::size_t kStack = 512 << 10;

// The stack grown now to what the game and its libraries take: under a cap
// on address space, a stack that cannot grow later dies of SIGSEGV.
[[gnu::noinline]] char grow_stack() {
    volatile char stack[kStack];
    for (std::size_t i = 0; i < kStack; i += 1024) stack[i] = 0;
    return stack[0];
}

}  // namespace

bool memory_to_start() {
    void* volatile room = std::malloc(kStartingMemory);  // volatile: a test the compiler must not drop
    std::free(room);
    if (room) grow_stack();  // within the room just found
    return room != nullptr;
}

}  // namespace program
