// Keyboard, delay, speaker, clock, random numbers, heap, exit and text out.
// Each call shows the screen's latest picture before it waits.
#pragma once

#include "platform/api_layer.h"

#include <cstddef>
#include <ctime>

// 1 when a keystroke is waiting, else 0; never blocks for long, and a loop
// of nothing but kbhit sleeps until input may have come.
int kbhit();
// The next key code, waiting for one: an extended key gives 0, then its scan
// code at the next call. With the screen closed it reads one key from the
// terminal, or gives -1 at once when there is none to wait for.
int getch();
// Waits `milliseconds` of the clock, keeping time precisely; keys that come
// meanwhile are queued.
void delay(unsigned milliseconds);
// Starts the speaker on a square wave of `frequency` Hz until nosound.
void sound(unsigned frequency);
// Silences the speaker.
void nosound();

// Services whose classic names are also C library names.
namespace rt {

// `c` in upper case when it is a lower-case ASCII letter, else `c` itself.
int toupper(int c);
// Whole seconds of the clock, also stored at `timer` when not null.
std::time_t time(std::time_t* timer);
// Starts the random sequence of `seed`: one seed gives one sequence everywhere.
void srand(unsigned seed);
// The next number of the sequence, 0 to kRandMax.
int rand();
constexpr int kRandMax = 0x7FFF;
// A block of `size` bytes from the tracked heap, or null when memory is out;
// whatever is left is released when the program ends.
void* malloc(std::size_t size);
// Returns a block from malloc; null does nothing.
void free(void* block);
// Ends the program with `status`: closes the screen and the speaker and
// unwinds to the program's main.
[[noreturn]] void exit(int status);
// Formats code page 437 text to standard output as UTF-8, and onto the screen
// while it is open; the number of characters formatted.
int printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace rt
