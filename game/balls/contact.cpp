// Ball contact: the touch test, the distance, the line of centres and the turn.
#include <cmath>

#include "game/balls/angles.h"
#include "game/balls/balls.h"

namespace {

// The angle brought back under the float 2*pi, after a half turn.
float half_turn(float a) { return mdf(float(ext(a) + ext(kPi)), float(kTwoPi)); }

}  // namespace

// Touching includes the distance equal to the sum of the radii; the square
// root is compared unnarrowed.
int knock(ball* b, ball* b1) {
    const float a1 = ext(b->x) - ext(b1->x);
    const float a2 = ext(b->y) - ext(b1->y);
    const ext d = std::sqrt(double(ext(a1) * ext(a1) + ext(a2) * ext(a2)));
    return ext(b->rad) + ext(b1->rad) >= d ? 1 : 0;
}

ext dist(float x, float y, float x1, float y1) {
    const ext dx = ext(x) - ext(x1);
    const ext dy = ext(y) - ext(y1);
    return std::sqrt(double(dx * dx + dy * dy));
}

// (bx, by) points from b toward b1, (b1x, b1y) back; y up the screen.
void point(ball* b, ball* b1, float* bx, float* by, float* b1x, float* b1y) {
    *bx = ext(b1->x) - ext(b->x);
    *b1x = ext(b->x) - ext(b1->x);
    *by = ext(b->y) - ext(b1->y);
    *b1y = ext(b1->y) - ext(b->y);
}

// Turns b halfway toward the heading straight away from the ball it touched,
// (px, py) pointing toward that ball; a ball heading straight at it reverses.
void change(ball* b, float px, float py) {
    float a = getang(px, py);
    if (b->ang == a) {
        b->ang = half_turn(a);
        return;
    }
    a = half_turn(a);
    float a1, a2;
    if (b->ang > a) {
        a1 = a;
        a2 = b->ang;
    } else {
        a1 = b->ang;
        a2 = a;
    }
    b->ang = (ext(a1) + ext(a2)) / ext(2.0);
    if (ext(a2) - ext(a1) > ext(kPi)) b->ang = half_turn(b->ang);
}
