#include "game/flow/flow.h"
#include "tests/harness.h"

namespace {

using FlowStatus = Headless;

// The status line at the start of a life: both fields cleared with full
// blocks, then rewritten. Stale longer texts leave nothing behind.
TEST_F(FlowStatus, AtTheStartOfALife) {
    screen.key_at(0, 27);
    scene([&] {
        setcolor(WHITE);
        outtextxy(0, 0, "Points  8888888888");
        outtextxy(MAXX / 2, 0, "Power  -123456789");
        points = 7;
        frtpower = 0;
        runballs();
    });
    const auto shown = grab(0, 0, 540, 7);
    restart();
    scene([&] {
        setcolor(WHITE);
        outtextxy(0, 0, "Points  7");
        outtextxy(319, 0, "Power  5");
    });
    EXPECT_TRUE(shown == grab(0, 0, 540, 7));
    EXPECT_EQ(count(WHITE, 0, 0, 639, 7), count(WHITE, 0, 0, 639, 479)) << "on rows 0 to 7 only";
}

}  // namespace
