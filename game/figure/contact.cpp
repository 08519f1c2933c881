// Contact tests of figure and gift against the balls.
#include <cmath>

#include "game/balls/balls.h"
#include "game/extended.h"
#include "game/figure/figure.h"
#include "game/state.h"

namespace {

// A ball touches a box of 20 by 35 pixels when one of the box's corners,
// taken top-left, bottom-right, bottom-left, top-right, lies strictly
// inside its radius. Edges never count.
bool corner(const ball* b, float x, float y) {
    const float right = ext(x) + 19.0;
    const float bottom = ext(y) + 34.0;
    const float corners[4][2] = {{x, y}, {right, bottom}, {x, bottom}, {right, y}};
    for (const auto& c : corners)
        if (dist(b->x, b->y, c[0], c[1]) < ext(b->rad)) return true;
    return false;
}

// The first ball of the list that touches the box at (x, y).
ball* firstball(float x, float y) {
    for (ball* b = ini; b; b = b->next)
        if (corner(b, x, y)) return b;
    return nullptr;
}

}  // namespace

ball* knockfrt() { return firstball(xfrt, yfrt); }

ball* knockgift() {
    if (ball* b = firstball(xgift, ygift)) return b;
    return kgfrt() ? frtmarker : nullptr;
}

int kgfrt() {
    if (!(ext(std::fabs(double(ext(xgift) - ext(xfrt)))) < 20.0)) return 0;
    if (!(ext(std::fabs(double(ext(ygift) - ext(yfrt)))) < 35.0)) return 0;
    return 1;
}
