// Program entry, graphics start-up and the game loop.
#include "game/flow/flow.h"

#include "game/effects/effects.h"
#include "game/state.h"
#include "platform/graphics.h"
#include "platform/runtime.h"

namespace {

const char kTitle[] = "Tarvune I";
const char kCredit[] = "Tarvune I  -  2026";
const char kPrompt[] = "Play again(Y/N)?";

// DispBlack must get the same text, font, size and row as Display to cover it exactly. The frame
// and key help from pict stay on screen for the games.
void title() {
    Display(kTitle, GOTHIC_FONT, 8, WHITE, 120, 5);
    Display(kCredit, DEFAULT_FONT, 1, WHITE, 350, 2);
    pict();
    getch();
    DispBlack(kTitle, GOTHIC_FONT, 8, 120);
    DispBlack(kCredit, DEFAULT_FONT, 1, 350);
    delay(500);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 0);
}

void prompt(int color) {
    setcolor(color);
    outtextxy(MAXX / 2 - textwidth(kPrompt) / 2, MAXY / 2, kPrompt);
}

// Y or N in either case; every other code is thrown away.
int answer() {
    int c;
    do {
        c = rt::toupper(getch());
    } while (c != 'N' && c != 'Y');
    return c;
}

}  // namespace

void inigr() {
    int dispgraf = DETECT, modograf;
    initgraph(&dispgraf, &modograf, "");
    // Reading graphresult also resets it, so the code is kept for the message.
    int coderror = graphresult();
    if (coderror != grOk) {
        rt::printf(
            "\nError en la funci\xA2n gr\xA0"
            "fica : %s\n",
            grapherrormsg(coderror));
        rt::printf("pulse una tecla para terminar");
        getch();
        rt::exit(1);
    }
}

void setbounds() {
    MAXX = getmaxx();
    // Keeps 15 rows under the playfield for the key help strip.
    MAXY = getmaxy() - 15;
}

void play() {
    frtlives = 3;
    // The body runs with frtlives at 2, 1 and 0, the lives still to come that drawlives shows. A
    // refill during runballs sets it back to 2 and so prolongs the loop.
    while (frtlives-- != 0) {
        drawlives();
        runballs();
    }
}

int tarvune::main() {
    inigr();
    // Needs the open screen, and must precede title, whose pict call draws the frame from MAXX and
    // MAXY.
    setbounds();
    title();
    for (;;) {
        points = 0;
        play();
        prompt(colormsj);
        if (answer() == 'N') break;
        prompt(BLACK);
    }
    closegraph();
    return 0;
}
