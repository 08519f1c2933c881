// The life loop: set-up, the wait for the first key, the ticks, and the
// end-of-life message.
#include "game/balls/balls.h"
#include "game/effects/effects.h"
#include "game/figure/figure.h"
#include "game/flow/flow.h"
#include "game/gift/gift.h"
#include "game/state.h"
#include "platform/graphics.h"
#include "platform/runtime.h"

namespace {

const char kPressSpace[] = "      Press Space bar !";

void setup() {
    newball(2.0f, 70.0f);
    newball(2.0f, 50.0f);
    newball(1.5f, 20.0f);
    frtpower = 5;
    lfp_frt();
    setcolor(colorfrt);
    drawfrt();
    setgift();
    setcolor(BLACK);
    clearfield(0);
    clearfield(MAXX / 2);
    setcolor(colormsj);
    showpoints();
    showpower();
}

// One tick; false once the life has ended.
bool tick() {
    delay(unsigned(stoptime));
    moveballs();
    if (ball* t = knockfrt()) {
        setcolor(ballscolor);
        laugh(t);
        return false;
    }
    getkey();
    lookgift();
    if (frtpower == 0) return false;
    movefrt();
    return true;
}

// The whole string, leading blanks included, is centred on MAXX / 2.
void press_space(int color) {
    setcolor(color);
    outtextxy(MAXX / 2 - textwidth(kPressSpace) / 2, MINY - 10, kPressSpace);
}

}  // namespace

void runballs() {
    setup();
    while (!kbhit()) {}
    getkey();
    while (tick()) {}
    press_space(colormsj);
    while (getch() != ' ') {}
    press_space(BLACK);
    drawfrt();  // still in colour 0: figure and gift are wiped
    drawgift();
    killballs();
}
