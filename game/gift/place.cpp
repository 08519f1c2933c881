// Gift placement and drawing.
#include "game/gift/gift.h"

#include "game/extended.h"
#include "game/figure/figure.h"
#include "game/state.h"
#include "platform/graphics.h"
#include "platform/runtime.h"

void setgift() {
    lfp();
    setcolor(colorgift);
    drawgift();
}

// Seeded once from the clock's second (its low 16 bits), then tried until
// neither a ball nor the figure touches the box: whole positions from
// MINX + 1 to MAXX - 20 and from MINY + 1 to MAXY - 35.
void lfp() {
    rt::srand(static_cast<unsigned short>(rt::time(nullptr)));
    do {
        int r1 = rt::rand();
        xgift = float(r1 % (MAXX - MINX - 20) + MINX + 1);
        int r2 = rt::rand();
        ygift = float(r2 % (MAXY - MINY - 35) + MINY + 1);
    } while (knockgift());
}

// A 20 by 35 box with the letter "P" in it.
void drawgift() {
    rectangle(int(xgift), int(ygift), int(ext(xgift) + 19.0), int(ext(ygift) + 34.0));
    outtextxy(int(ext(xgift) + 6.0), int(ext(ygift) + 10.0), "P");
}
