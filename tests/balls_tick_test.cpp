#include <algorithm>

#include "tests/balls_support.h"

namespace {

using BallsLongRun = Headless;

bool passes_wall_tests(float x, float y, float rad) {
    return int(ext(x) + ext(rad))<MAXX&& int(ext(x) - ext(rad))> MINX &&
           int(ext(y) + ext(rad))<MAXY&& int(ext(y) - ext(rad))> MINY;
}

bool edges_clear() {
    for (int x = 0; x < 640; ++x)
        if (headless::Backend::pixel(x, MINY) || headless::Backend::pixel(x, MAXY)) return false;
    for (int y = 0; y < 480; ++y)
        if (headless::Backend::pixel(MINX, y) || headless::Backend::pixel(MAXX, y)) return false;
    return true;
}

// How one ball fares over the run.
struct Watch {
    ball* b;
    float lastx, lasty;
    int outside = 0, longest_outside = 0;  // ticks in a row with the current centre failing a wall test
    int still = 0, longest_still = 0;      // ticks in a row without a redraw

    void after_tick() {
        outside = passes_wall_tests(b->x, b->y, b->rad) ? 0 : outside + 1;
        still = (b->lastx == lastx && b->lasty == lasty) ? still + 1 : 0;
        lastx = b->lastx;
        lasty = b->lasty;
        longest_outside = std::max(longest_outside, outside);
        longest_still = std::max(longest_still, still);
    }
};

TEST_F(BallsLongRun, DrawnCirclesStayInsideAndNoBallIsCaught) {
    for (std::int64_t second : {1000000, 1000001, 4242, 77, 65535}) {
        restart();
        screen.set_start_seconds(second);
        SCOPED_TRACE(second);
        int drawn_outside = 0, edges_touched = 0;
        std::vector<Watch> watches;
        scene([&] {
            newball(2.0f, 70.0f);
            newball(2.0f, 50.0f);
            newball(1.5f, 20.0f);
            for (ball* b = ini; b; b = b->next) watches.push_back({b, b->lastx, b->lasty});
            for (int tick = 0; tick < 20000; ++tick) {
                moveballs();
                for (Watch& w : watches) {
                    drawn_outside += !passes_wall_tests(w.b->lastx, w.b->lasty, w.b->rad);
                    w.after_tick();
                }
                if (tick % 10 == 0) edges_touched += !edges_clear();
            }
            const ball *s = ini, *m = s->next, *l = m->next;
            expect_only_circles({{int(s->lastx), int(s->lasty), 20},
                                 {int(m->lastx), int(m->lasty), 50},
                                 {int(l->lastx), int(l->lasty), 70}});
            for (const Watch& w : watches) {
                EXPECT_LE(w.longest_outside, 2) << "radius " << w.b->rad;
                EXPECT_LE(w.longest_still, 10) << "radius " << w.b->rad;
            }
        });
        EXPECT_EQ(drawn_outside, 0);
        EXPECT_EQ(edges_touched, 0);
        EXPECT_GT(screen.tones().size(), 400u) << "the balls did bounce";
    }
}

}  // namespace
