// The game's arithmetic type as this target builds it, on chains of
// game-like values, and the game's uses of sin, cos and atan: prints every
// result exactly, so that the x87 build and the WebAssembly build can be
// compared line by line. The C libraries' sin and cos differ in the last bit
// of a double now and then; what the game keeps is that result stored into
// a float, and that is what is compared.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "game/extended.h"

namespace {

// The same numbers on every target (the standard distributions differ).
std::uint64_t state = 20260101;
double next() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return double(state >> 11) * 0x1p-53;
}

ext apply(int op, ext value, double operand) {
    switch (op) {
    case 0:
        return value + operand;
    case 1:
        return value - operand;
    case 2:
        return value * operand;
    default:
        return value / operand;
    }
}

// A value of 64 significant bits, exactly: a double and the bits it missed.
void print(ext value) {
    const double high = double(value);
    std::printf("%a %a %a %d\n", high, double(value - high), double(float(value)), int(value));
}

}  // namespace

int main() {
    for (int chain = 0; chain < 3000; ++chain) {
        ext value = float(next() * 1400 - 700);
        for (int step = 0; step < 40 && std::fabs(double(value)) < 1e6; ++step) {
            double operand = next() * 1400 - 700;
            if (next() < 0.25) operand = float(operand);
            const int op = int(next() * 4);
            if (operand == 0) continue;
            value = apply(op, value, operand);
            print(value);
        }
        // A ball's step, a heading from a direction, and a reflection's vector.
        const float angle = float(next() * 6.283185308), x = float(next() * 640), y = float(next() * 480);
        const float stepped_x = ext(x) + ext(std::cos(double(angle))) * ext(2.0f);
        const float stepped_y = ext(y) - ext(std::sin(double(angle))) * ext(1.5f);
        const float heading = std::atan(std::fabs(double(ext(y - 240) / ext(x - 320))));
        const float reflected = -std::cos(double(angle));
        std::printf("%a %a %a %a\n", double(stepped_x), double(stepped_y), double(heading), double(reflected));
    }
}
