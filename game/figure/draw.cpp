// The figure's outline: a box of 20 columns by 35 rows with a notched top,
// a zigzag foot, two eyes and two pupils, in the current colour.
#include <algorithm>

#include "game/figure/figure.h"
#include "game/state.h"
#include "platform/graphics.h"

namespace {

// Corners first, then the foot's teeth and notches, then the top notch.
const short kOutline[28] = {
    0, 0, 0, 34, 3, 29, 5, 34, 8, 29, 10, 34, 12, 29, 14, 34, 16, 29, 19, 34, 19, 0, 13, 9, 6, 9, 0, 0,
};

}  // namespace

void drawfrt() {
    const int X = int(xfrt), Y = int(yfrt);
    int s[28];
    std::copy(kOutline, kOutline + 28, s);
    for (int i = 0; i < 28; i += 2) {
        s[i] += X;
        s[i + 1] += Y;
    }
    drawpoly(14, s);
    ellipse(X + 5, Y + 16, 0, 360, 2, 5);
    ellipse(X + 14, Y + 16, 0, 360, 2, 5);
    line(X + 14, Y + 15, X + 14, Y + 17);
    line(X + 5, Y + 15, X + 5, Y + 17);
}
