// Scoring, power and lives: what happens at the gift on every tick.
#include "game/gift/gift.h"

#include "game/balls/balls.h"
#include "game/effects/effects.h"
#include "game/figure/figure.h"
#include "game/flow/flow.h"
#include "game/state.h"
#include "platform/graphics.h"
#include "platform/runtime.h"

namespace {

// Three long tones, then two further lives after this one. The lives row
// borrows the figure's position to draw its icons.
void refill() {
    for (int i = 0; i < 3; ++i) {
        sound(1900);
        delay(1800);
        nosound();
        delay(50);
    }
    frtlives = 2;
    const float x = xfrt, y = yfrt;
    drawlives();
    xfrt = x;
    yfrt = y;
}

// The figure caught the gift: a point, a refill every fifteenth, a unit of power.
void catchgift() {
    ++points;
    if (points % 15 == 0) refill();
    setcolor(0);
    clearfield(0);
    clearfield(MAXX / 2);
    setcolor(colormsj);
    showpoints();
    ++frtpower;
    showpower();
}

// A ball reached the gift: it laughs for three seconds and takes a unit of power.
void laughat(ball* t) {
    setcolor(ballscolor);
    laugh(t);
    delay(3000);
    setcolor(0);
    laugh(t);
    clearfield(MAXX / 2);
    --frtpower;
    setcolor(colormsj);
    showpower();
}

}  // namespace

void lookgift() {
    setcolor(colorgift);
    drawgift();
    ball* t = knockgift();
    if (!t) return;
    if (t == frtmarker)
        catchgift();
    else
        laughat(t);
    setcolor(0);
    drawgift();
    setgift();
}
