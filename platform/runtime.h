// Keyboard, delay, speaker, clock, random numbers, heap, exit and text out.
#pragma once

#include <cstddef>
#include <ctime>

int kbhit();
int getch();
void delay(unsigned milliseconds);
void sound(unsigned frequency);
void nosound();

// Services whose classic names are also C library names.
namespace rt {

int toupper(int c);
std::time_t time(std::time_t* timer);
void srand(unsigned seed);
int rand();
constexpr int kRandMax = 0x7FFF;  // rand() gives 0 to kRandMax
void* malloc(std::size_t size);
void free(void* block);
[[noreturn]] void exit(int status);
// Text in code page 437 to standard output, as UTF-8.
int printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace rt
