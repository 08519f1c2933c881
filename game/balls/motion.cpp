// Ball motion and wall reflection.
#include <cmath>

#include "game/balls/angles.h"
#include "game/balls/balls.h"

void moveball(ball* b) {
    b->x = ext(b->x) + ext(std::cos(double(b->ang))) * ext(b->speed);
    b->y = ext(b->y) - ext(std::sin(double(b->ang))) * ext(b->speed);
}

// The counter-clockwise angle of (px, py), py pointing up the screen.
// A null vector, and any vector with px zero and py not above zero, points down.
float getang(float px, float py) {
    if (px == 0) return py > 0 ? float(kHalfPi) : float(kThreeHalfPi);
    const float a = std::atan(std::fabs(double(ext(py) / ext(px))));
    if (px > 0) return py >= 0 ? a : float(ext(kTwoPi) - ext(a));
    return py > 0 ? float(ext(kPi) - ext(a)) : float(ext(a) + ext(kPi));
}

// a - b * trunc(a / b), with a 16-bit quotient; not narrowed.
ext mdf(float a, float b) {
    const short q = static_cast<short>(ext(a) / ext(b));
    return ext(a) - ext(b) * ext(q);
}

// Mirrors the heading left to right.
void l_r(ball* b) {
    const float bx = -std::cos(double(b->ang));
    const float by = std::sin(double(b->ang));
    b->ang = getang(bx, by);
}

// Mirrors the heading top to bottom.
void b_u(ball* b) {
    const float bx = std::cos(double(b->ang));
    const float by = -std::sin(double(b->ang));
    b->ang = getang(bx, by);
}

void restore(ball* b) {
    b->x = b->lastx;
    b->y = b->lasty;
}

void adv(ball* b) {
    b->lastx = b->x;
    b->lasty = b->y;
}
