// Screen layout: frame, key help and the lives row.
#include "game/figure/figure.h"
#include "game/flow/flow.h"
#include "game/state.h"
#include "platform/graphics.h"

namespace {

// Laid over each other: each key, one blank cell, then its word.
const char kHelpKeys[] = "   +,-                                    ESC      ";
const char kHelpWords[] = "       Speed                                  Quit";

}  // namespace

// The frame and the strip take the colour the title left (white).
void pict() {
    const int t = MAXY + 4;
    rectangle(MINX, MINY, MAXX, MAXY);
    rectangle(MINX, MAXY, MAXX, getmaxy());
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 0);
    setcolor(colorfrt);
    outtextxy(100, t, kHelpKeys);
    setcolor(colormsj);
    outtextxy(100, t, kHelpWords);
}

// Three places filled from the right, one per life still to come; the
// figure's position is borrowed to draw them.
void drawlives() {
    const int tope = MAXX - 40;
    yfrt = 0;
    for (int i = 0; i < 3; ++i) {
        xfrt = float(tope - 25 * i);
        setcolor(frtlives > i ? colorfrt : BLACK);
        drawfrt();
    }
}
