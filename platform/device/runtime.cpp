// Delay, speaker, clock, random numbers, heap, exit and text out.
#include "platform/runtime.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/device/cp437.h"
#include "platform/device/device.h"

using device::State;

// Yielding first shows finished drawing before the wait; the last check catches a quit requested
// during it.
void delay(unsigned milliseconds) {
    State& d = device::use();
    device::yield(d);
    d.backend->wait(milliseconds, d);
    device::check_quit(d);
}

void sound(unsigned frequency) { device::use().backend->tone(frequency); }

void nosound() { device::use().backend->tone(0); }

namespace rt {

int toupper(int c) {
    device::use();
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

std::time_t time(std::time_t* timer) {
    auto now = static_cast<std::time_t>(device::use().backend->seconds());
    if (timer) *timer = now;
    return now;
}

// A linear congruential generator: one seed gives one sequence everywhere.
void srand(unsigned seed) { device::use().rand_state = seed; }

int rand() {
    State& d = device::use();
    // The higher bits are returned: state 1 becomes 1103527590, and shifting right by 16 gives
    // 16838 before the mask.
    d.rand_state = d.rand_state * 1103515245u + 12345u;
    return int((d.rand_state >> 16) & kRandMax);
}

void* malloc(std::size_t size) {
    State& d = device::use();
    // The countdown stays at 0 once reached, so later calls fail too; a negative one never runs
    // out. From 2, two calls pass and the third returns null.
    if (d.allocations_before_failure == 0) return nullptr;
    if (d.allocations_before_failure > 0) --d.allocations_before_failure;
    void* block = std::malloc(size ? size : 1);
    if (!block) return nullptr;
    // device::run frees the blocks still recorded at the end. If recording fails, the caller gets
    // null, not an exception that would end the run.
    try {
        d.heap.insert(block);
    } catch (const std::bad_alloc&) {
        std::free(block);
        return nullptr;
    }
    return block;
}

void free(void* block) {
    if (!block) return;
    device::use().heap.erase(block);
    std::free(block);
}

// Unwinds to device::run, which cleans up and returns the status.
void exit(int status) { throw device::Stop{status}; }

int printf(const char* format, ...) {
    State& d = device::use();
    va_list args;
    va_start(args, format);
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // A formatting error makes n negative and leaves the text empty.
    std::string text(n > 0 ? std::size_t(n) : 0, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    if (d.open) device::teletype(d, text);
    d.backend->text(device::cp437_to_utf8(text));
    return n;
}

}  // namespace rt
