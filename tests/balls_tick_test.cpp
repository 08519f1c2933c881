/*
 * Runs whole ticks of moveballs over small lists of balls and checks what each tick leaves behind:
 * centres, headings, circles on the screen and clicks in the tone log. A ball has a current centre
 * (x, y) and a drawn one (lastx, lasty), and many checks turn on the two differing after a bounce.
 * One long run watches three balls for broken limits; the other tests place balls by hand so that
 * a single wall or contact rule decides the result. List order matters throughout, because balls
 * are handled from the head on.
 */
#include <algorithm>
#include <cmath>

#include "tests/harness.h"

namespace {

// Truncation makes this a whole-pixel test with strict bounds. With radius 70, a centre just under
// x = 569 reaches int(638.99) = 638 and passes, while 569 reaches 639 and fails.
bool passes_wall_tests(float x, float y, float rad) {
    return int(ext(x) + ext(rad))<MAXX&& int(ext(x) - ext(rad))> MINX &&
           int(ext(y) + ext(rad))<MAXY&& int(ext(y) - ext(rad))> MINY;
}

class BallsTickLongRun : public Headless {
protected:
    // Shown, the playfield's edges hold no pixel of a ball.
    bool edges_clear() {
        present();
        for (int x = 0; x < 640; ++x)
            if (px(x, MINY) || px(x, MAXY)) return false;
        for (int y = 0; y < 480; ++y)
            if (px(MINX, y) || px(MAXX, y)) return false;
        return true;
    }
};

using BallsTick = Headless;

// A 20-pixel ball about to step into a 50-pixel one.
const ball kSmall = standing(100, 200, 20, 1.5f, 0.3f), kBig = standing(170, 190, 50, 2.0f, 4.0f);

// How one ball fares over the run.
struct Watch {
    ball* b;
    float lastx, lasty;
    int outside = 0, longest_outside = 0;  // ticks in a row with the current centre failing a wall test
    int still = 0, longest_still = 0;      // ticks in a row without a redraw

    // Call once after each moveballs, since a redraw is recognised by the drawn centre differing
    // from the one saved at the previous call. The wall count uses the current centre instead,
    // which may be outside for a moment without being drawn there.
    void after_tick() {
        outside = passes_wall_tests(b->x, b->y, b->rad) ? 0 : outside + 1;
        still = (b->lastx == lastx && b->lasty == lasty) ? still + 1 : 0;
        lastx = b->lastx;
        lasty = b->lasty;
        longest_outside = std::max(longest_outside, outside);
        longest_still = std::max(longest_still, still);
    }
};

TEST_F(BallsTickLongRun, DrawnCirclesStayInsideAndNoBallIsCaught) {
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
            // newball links at the head, so the list runs in reverse order of creation: radius 20,
            // then 50, then 70.
            const ball *s = ini, *m = s->next, *l = m->next;
            expect_only_circles({{int(s->lastx), int(s->lasty), 20},
                                 {int(m->lastx), int(m->lasty), 50},
                                 {int(l->lastx), int(l->lasty), 70}});
            for (const Watch& w : watches) {
                // Short lapses are allowed, as a bounce leaves the circle undrawn for a tick. A
                // ball caught on a wall or on another ball would let these runs grow without
                // limit.
                EXPECT_LE(w.longest_outside, 2) << "radius " << w.b->rad;
                EXPECT_LE(w.longest_still, 10) << "radius " << w.b->rad;
            }
        });
        EXPECT_EQ(drawn_outside, 0);
        EXPECT_EQ(edges_touched, 0);
        EXPECT_GT(screen.tones().size(), 400u) << "the balls did bounce";
    }
}

// The small ball steps to about (101.43, 199.56), 69.2 from the big one's centre and so within the
// radii's sum of 70. Both end the tick where they began, even the big one, whose own turn comes
// later in the list.
TEST_F(BallsTick, ContactHoldsBothBallsTurnsThemAndClicks) {
    Balls balls{kSmall, kBig};
    ball &b = *balls[0], &b1 = *balls[1];
    scene([&] {
        draw(&b);
        draw(&b1);
        moveballs();
        expect_only_circles({{100, 200, 20}, {170, 190, 50}});
    });
    EXPECT_EQ(b.x, 100);
    EXPECT_EQ(b.y, 200);
    EXPECT_EQ(b.ang, 0x1.ca4002p+0f);  // 1.7900392
    EXPECT_EQ(b1.x, 170);
    EXPECT_EQ(b1.y, 190);
    EXPECT_EQ(b1.ang, 0x1.4d7e54p+2f);  // 5.2108355
    EXPECT_EQ(b1.sw, 1);
    ASSERT_EQ(screen.tones().size(), 1u);
    EXPECT_EQ(screen.tones()[0].hz, 200u);
    EXPECT_EQ(screen.tones()[0].end_ms - screen.tones()[0].start_ms, 100u);
}

// The step to x = 569.26 reaches int(639.26) = 639 and fails the right wall test. The heading
// becomes π - 0.5, and the current centre ends one step along it from the old place, at 565.74.
// The circle stays at 567 until the next tick, so the drawn centre then jumps two steps at once.
TEST_F(BallsTick, WallBounceStepsBackUndrawnThenMovesOn) {
    Balls balls{standing(567.5f, 200.0f, 70, 2, 0.5f)};
    ball& b = *balls[0];
    scene([&] {
        draw(&b);
        moveballs();
        EXPECT_EQ(b.ang, 2.6415927f);
        EXPECT_EQ(b.x, 565.74481f);
        EXPECT_EQ(b.y, 199.04115f);
        EXPECT_EQ(b.lastx, 567.5f);
        EXPECT_EQ(b.lasty, 200.0f);
        expect_only_circles({{567, 200, 70}});
        ASSERT_EQ(screen.tones().size(), 1u);
        EXPECT_EQ(screen.tones()[0].hz, 200u);
        EXPECT_EQ(screen.tones()[0].end_ms - screen.tones()[0].start_ms, 100u);

        moveballs();
        EXPECT_EQ(b.x, 563.98962f);
        EXPECT_EQ(b.y, 198.08231f);
        EXPECT_EQ(b.lastx, b.x);
        EXPECT_EQ(b.lasty, b.y);
        expect_only_circles({{563, 198, 70}});
        EXPECT_EQ(screen.tones().size(), 1u) << "no click without a bounce";
    });
}

TEST_F(BallsTick, WallTestsAtTheirBoundsXBeforeY) {
    struct Case {
        const char* name;
        float x, y, ang;
        float after;  // heading after the tick; unchanged when no test fires
    };
    const float below = -1;  // nextafter toward smaller values: the float just under a bound
    // Each bound is tried with the last float that passes and the first that fires. In the corner
    // both walls are reached but only the x turn is made: π - 5.5 + 2π = 3.9248, where b_u would
    // give 0.7832.
    const Case cases[] = {
        {"right passes", std::nextafter(569.0f, below), 200, 1.0f, 1.0f},
        {"right fires", 569, 200, 1.0f, 2.1415927f},
        {"left passes", 71, 200, 1.0f, 1.0f},
        {"left fires", std::nextafter(71.0f, below), 200, 1.0f, 2.1415927f},
        {"top passes", 300, 107, 1.0f, 1.0f},
        {"top fires", 300, std::nextafter(107.0f, below), 1.0f, 5.2831855f},
        {"bottom passes", 300, std::nextafter(394.0f, below), 1.0f, 1.0f},
        {"bottom fires", 300, 394, 1.0f, 5.2831855f},
        {"corner: x first", 569, 394, 5.5f, 0x1.f65f2p+1f},
    };
    for (const Case& c : cases) {
        restart();
        SCOPED_TRACE(c.name);
        Balls balls{standing(c.x, c.y, 70, 0, c.ang)};  // speed 0: the tests see the given centre
        ball& b = *balls[0];
        scene([&] {
            draw(&b);
            moveballs();
            expect_only_circles({{int(c.x), int(c.y), 70}});
        });
        EXPECT_EQ(b.ang, c.after);
        EXPECT_EQ(screen.tones().size(), c.after == c.ang ? 0u : 1u);
    }
}

// After its step b is 39 from the first ball and 39.5 from the second, both within the reach of
// 40, so list order alone decides which one turns.
TEST_F(BallsTick, OnlyTheFirstTouchingBallTurns) {
    Balls balls{standing(300, 250, 20, 1.5f, 1.5707964f),                                 // up, to (300, 248.5)
                standing(261, 248.5f, 20, 2, 3.0f), standing(339.5f, 248.5f, 20, 2, 0)};  // right, out of b's reach
    const ball &b = *balls[0], &first = *balls[1], &second = *balls[2];
    scene([&] { moveballs(); });
    EXPECT_EQ(b.x, 300);
    EXPECT_EQ(b.y, 250);
    EXPECT_NE(first.ang, 3.0f);
    EXPECT_EQ(first.x, 261) << "held for the tick";
    EXPECT_EQ(second.ang, 0) << "not turned";
    EXPECT_EQ(second.x, 341.5f) << "moved freely";
    EXPECT_EQ(second.lastx, 341.5f);
    EXPECT_EQ(screen.tones().size(), 1u);
}

TEST_F(BallsTick, BallMovedEarlierKeepsItsPlaceWhenTouchedLater) {
    Balls balls{standing(300, 250, 20, 2, 0),               // moves to 302 first
                standing(343, 250, 20, 1.5f, 3.1415927f)};  // then steps left into it
    const ball &a = *balls[0], &b = *balls[1];
    scene([&] { moveballs(); });
    EXPECT_EQ(a.x, 302);
    EXPECT_EQ(a.lastx, 302);
    EXPECT_EQ(a.ang, 3.1415927f) << "b's centre lay straight ahead: reversed";
    EXPECT_EQ(b.x, 343) << "put back";
    EXPECT_EQ(b.ang, 0) << "heading straight at a: reversed";
}

TEST_F(BallsTick, EmptyListDoesNothing) {
    scene([&] { moveballs(); });
    EXPECT_TRUE(screen.tones().empty());
    EXPECT_EQ(lit(), 0);
}

// Two bounces fall in this tick: the small ball meets the big one, and the third stands at the
// right wall's bound, 569 + 70 = 639.
TEST_F(BallsTick, ClickOncePerTickWhateverBounced) {
    Balls balls{kSmall, kBig, standing(569, 200, 70, 0, 1.0f)};
    scene([&] { moveballs(); });
    ASSERT_EQ(screen.tones().size(), 1u);
    EXPECT_EQ(screen.tones()[0].end_ms - screen.tones()[0].start_ms, 100u);
}

// The radii add up to 70. Once reversed, b steps to 298.5, which is 70.5 from b1, so the second
// tick finds no contact.
TEST_F(BallsTick, ShallowOverlapReversesThenComesApart) {
    Balls balls{standing(300, 250, 20, 1.5f, 0),         // heading straight at b1
                standing(369, 250, 50, 2, 1.5707964f)};  // 69 apart: 1 pixel deep
    const ball& b = *balls[0];
    scene([&] {
        moveballs();
        EXPECT_EQ(b.ang, 3.1415927f);
        EXPECT_EQ(b.x, 300);
        moveballs();
        EXPECT_EQ(b.x, 298.5f) << "out of reach in one step";
        EXPECT_EQ(b.lastx, 298.5f);
    });
    EXPECT_EQ(screen.tones().size(), 1u);
}

// With 65 between the centres and a reach of 70, no single step of 1.5 or 2 pixels can part the
// balls. Each tick therefore finds the contact again and puts them back.
TEST_F(BallsTick, DeepOverlapHoldsBothBallsForGood) {
    Balls balls{standing(300, 250, 20, 1.5f, 1.0f), standing(365, 250.5f, 50, 2, 2.0f)};  // about 5 pixels deep
    ball &b = *balls[0], &b1 = *balls[1];
    constexpr int kTicks = 300;
    scene([&] {
        draw(&b);
        draw(&b1);
        for (int i = 0; i < kTicks; ++i) moveballs();
        expect_only_circles({{300, 250, 20}, {365, 250, 50}});
    });
    EXPECT_EQ(screen.tones().size(), std::size_t(kTicks)) << "a click every tick";
    for (const ball* x : {&b, &b1}) {
        EXPECT_EQ(x->x, x->lastx);
        EXPECT_EQ(x->y, x->lasty);
    }
    EXPECT_EQ(b.x, 300);
    EXPECT_EQ(b.y, 250);
    EXPECT_EQ(b1.x, 365);
    EXPECT_EQ(b1.y, 250.5f);
    // Settled on the away headings: b toward the left, b1 toward the right.
    EXPECT_NEAR(b.ang, getang(-65, 0.5f), 1e-5);
    // getang takes y up while the screen counts it down: b1 lies 0.5 lower than b, hence -0.5 here
    // and +0.5 for b.
    EXPECT_NEAR(b1.ang, getang(65, -0.5f), 1e-5);
}

}  // namespace
