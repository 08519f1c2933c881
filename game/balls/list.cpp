// The ball record and list: spawn, draw, erase, free.
#include "game/balls/balls.h"
#include "game/effects/effects.h"
#include "game/state.h"
#include "platform/graphics.h"
#include "platform/runtime.h"

namespace {

// Out of heap: the message over the graphics screen, a key, and the end.
[[noreturn]] void memory_overflow() {
    rt::printf("Memory overflow. Press a key.");
    getch();
    closegraph();
    rt::exit(1);
}

// One placement attempt: a candidate centre, x before y, kept clear of the
// frame by 2 pixels left and top and 3 right and bottom.
void place(ball* b) {
    const int n = MAXX - MINX - int(ext(b->rad) * ext(2.0)) - 4;
    b->x = b->lastx = ext(rt::rand() % n) + (ext(b->rad) + ext(MINX) + ext(2.0));
    const int m = MAXY - MINY - int(ext(b->rad) * ext(2.0)) - 4;
    b->y = b->lasty = ext(rt::rand() % m) + (ext(b->rad) + ext(MINY) + ext(2.0));
}

// 1 when the candidate touches some ball of the list; tests the whole list.
char touches_any(ball* b) {
    char sw_k = 0;
    for (ball* baux = ini; baux; baux = baux->next)
        if (knock(baux, b)) sw_k = 1;
    return sw_k;
}

void circle_at_last(ball* b) { circle(int(b->lastx), int(b->lasty), int(b->rad)); }

}  // namespace

void newball(float speed, float radius) {
    ball* b = static_cast<ball*>(rt::malloc(sizeof(ball)));
    if (!b) memory_overflow();
    b->speed = speed;
    b->rad = radius;
    b->sw = 0;
    rt::srand(unsigned(rt::time(nullptr)) & 0xFFFFu);
    b->ang = ext(rt::rand() % 628) / ext(100.0);
    do place(b);
    while (touches_any(b));
    b->next = ini;
    ini = b;
    setcolor(ballscolor);
    draw(b);
}

void draw(ball* b) {
    setcolor(ballscolor);
    circle_at_last(b);
}

void erase(ball* b) {
    setcolor(0);
    circle_at_last(b);
}

// Every ball wiped with any face on it (the face at the current centre, the
// circle at the last drawn one), every record freed.
void killballs() {
    setcolor(0);
    while (ini) {
        laugh(ini);
        erase(ini);
        ball* aux = ini;
        ini = aux->next;
        rt::free(aux);
    }
}
