// Figure movement and placement.
#include "game/extended.h"
#include "game/figure/figure.h"
#include "game/state.h"
#include "platform/graphics.h"
#include "platform/runtime.h"

namespace {

// The step of direction dirfrt stays inside the limits; all four tests are strict.
bool step_fits() {
    const ext step = ext(speedfrt);
    switch (dirfrt) {
    case 1:
        // With MAXX at 639 and a speed of 2, xfrt 615 gives 638 and fits, while 616 gives 639 and
        // is refused.
        return (ext(xfrt) + 21.0) + step < ext(MAXX);
    case 2:
        return (ext(yfrt) + 36.0) + step < ext(MAXY);
    case 3:
        return ext(xfrt) - step > ext(MINX + 1);
    case 4:
        return ext(yfrt) - step > ext(MINY + 1);
    default:
        return false;
    }
}

void step() {
    const ext s = ext(speedfrt);
    switch (dirfrt) {
    case 1:
        xfrt = float(ext(xfrt) + s);
        break;
    case 2:
        yfrt = float(ext(yfrt) + s);
        break;
    case 3:
        xfrt = float(ext(xfrt) - s);
        break;
    case 4:
        yfrt = float(ext(yfrt) - s);
        break;
    }
}

}  // namespace

void movefrt() {
    if (!step_fits()) return;
    // The wipe must come before step: drawfrt draws at xfrt and yfrt, so afterwards it would miss
    // the old outline.
    setcolor(0);
    drawfrt();
    step();
    setcolor(colorfrt);
    drawfrt();
}

void lfp_frt() {
    // Seeded once, outside the loop; seeding on each try would repeat the same spot until the
    // clock's second changed.
    rt::srand(static_cast<unsigned short>(rt::time(nullptr)));
    do {
        const int r1 = rt::rand();
        // Runs from MINX + 2 to MAXX - 21, so the box's last column, 19 further on, stops at MAXX
        // - 2.
        xfrt = float(ext(r1 % (MAXX - MINX - 22)) + ext(MINX) + 2.0);
        const int r2 = rt::rand();
        yfrt = float(ext(r2 % (MAXY - MINY - 37)) + ext(MINY) + 2.0);
    } while (knockfrt());
}
