// The movement tick: every ball one step, wall bounces, contacts, redraw, click.
#include "game/balls/balls.h"
#include "game/state.h"
#include "platform/runtime.h"

namespace {

bool hits_side(const ball* b) { return int(ext(b->x) + ext(b->rad)) >= MAXX || int(ext(b->x) - ext(b->rad)) <= MINX; }

bool hits_top_or_bottom(const ball* b) {
    return int(ext(b->y) + ext(b->rad)) >= MAXY || int(ext(b->y) - ext(b->rad)) <= MINY;
}

// Mirrored, put back and stepped along the new heading, untested and undrawn.
void bounce(ball* b, void (*mirror)(ball*)) {
    mirror(b);
    restore(b);
    moveball(b);
}

// The first ball in list order that b touches turns away from b and is held
// for the tick; b turns away from it and goes back. 1 when there was one.
int contact(ball* b) {
    for (ball* b1 = ini; b1; b1 = b1->next) {
        if (b1 == b || !knock(b, b1)) continue;
        float bx, by, b1x, b1y;
        b1->sw = 1;
        point(b, b1, &bx, &by, &b1x, &b1y);
        change(b, bx, by);
        restore(b);
        change(b1, b1x, b1y);
        return 1;
    }
    return 0;
}

// One ball's turn of the tick; 1 when it bounced off a wall or a ball.
int turn(ball* b) {
    b->sw = 1;
    moveball(b);
    if (hits_side(b)) {
        bounce(b, l_r);
        return 1;
    }
    if (hits_top_or_bottom(b)) {
        bounce(b, b_u);
        return 1;
    }
    const int no = contact(b);
    if (!no) {
        erase(b);
        adv(b);
        draw(b);
    }
    return no;
}

void click() {
    sound(200);
    delay(100);
    nosound();
}

}  // namespace

void moveballs() {
    int knocksw = 0;
    for (ball* b = ini; b; b = b->next) b->sw = 0;
    for (ball* b = ini; b; b = b->next)
        if (b->sw == 0 && turn(b)) knocksw = 1;
    if (knocksw) click();
}
