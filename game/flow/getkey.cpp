// Keyboard controls and tick speed: at most one key a call, never waiting.
#include "game/flow/flow.h"
#include "game/state.h"
#include "platform/graphics.h"
#include "platform/runtime.h"

namespace {

// The second code of an extended key: the arrows set the direction.
void steer(int scan) {
    switch (scan) {
    case 72:
        dirfrt = 4;
        break;
    case 80:
        dirfrt = 2;
        break;
    case 75:
        dirfrt = 3;
        break;
    case 77:
        dirfrt = 1;
        break;
    }
}

// The warning tone at either bound of stoptime.
void bound_tone(unsigned hz) {
    sound(hz);
    delay(500);
    nosound();
}

}  // namespace

void getkey() {
    if (!kbhit()) return;
    const signed char c = static_cast<signed char>(getch());
    if (c == 0) steer(getch());
    if (c == '+') {
        if (stoptime != 0)
            --stoptime;
        else
            bound_tone(3000);
    }
    if (c == '-') {
        if (stoptime < 256)
            ++stoptime;
        else
            bound_tone(100);
    }
    if (c == 27) {
        closegraph();
        rt::exit(0);
    }
}
