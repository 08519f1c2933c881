#include <cmath>

#include "tests/balls_support.h"

namespace {

using BallsContact = Headless;

// A 20-pixel ball about to step into a 50-pixel one; the small one first in the list.
struct Pair {
    ball b = standing(100, 200, 20, 1.5f, 0.3f);
    ball b1 = standing(170, 190, 50, 2.0f, 4.0f);
};

TEST(BallsKnock, TouchingIncludesTheSumOfTheRadii) {
    struct Case {
        float x, y;  // centre of a 70-pixel ball against a 20-pixel one at (100, 200)
        int touch;
    } cases[] = {
        {190, 200, 1},         // exactly 90 along x
        {154, 272, 1},         // exactly 90 along a 3-4-5 diagonal
        {190.00002f, 200, 0},  // the next float beyond
        {100, 200, 1},         // the same centre
        {10, 200, 1},         {9.99999f, 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        ball small = standing(100, 200, 20, 1.5f, 0);
        ball big = standing(c.x, c.y, 70, 2, 0);
        EXPECT_EQ(knock(&small, &big), c.touch);
        EXPECT_EQ(knock(&big, &small), c.touch);
    }
}

TEST(BallsKnock, DistanceIsComparedUnnarrowed) {
    // 70.0000007 apart: a float store would round it to 70 and make them touch.
    ball b = standing(100, 200, 20, 1.5f, 0);
    ball b1 = standing(170, 200.01f, 50, 2, 0);
    const ext d = dist(b.x, b.y, b1.x, b1.y);
    EXPECT_GT(d, 70.0L);
    EXPECT_EQ(float(d), 70.0f);
    EXPECT_EQ(knock(&b, &b1), 0);

    EXPECT_EQ(dist(3, 4, 3, 4), 0.0L);
    EXPECT_EQ(dist(0, 0, 3, -4), 5.0L);
}

TEST(BallsKnock, ContactValuesStepByStep) {
    Pair p;
    EXPECT_EQ(knock(&p.b, &p.b1), 0) << "70.71 apart before the move";
    moveball(&p.b);
    EXPECT_EQ(p.b.x, 101.433006f);
    EXPECT_EQ(p.b.y, 199.556717f);
    EXPECT_NEAR(double(dist(p.b.x, p.b.y, p.b1.x, p.b1.y)), 69.2298, 5e-5);
    EXPECT_EQ(knock(&p.b, &p.b1), 1);

    float bx, by, b1x, b1y;
    point(&p.b, &p.b1, &bx, &by, &b1x, &b1y);
    EXPECT_EQ(bx, 68.566994f);
    EXPECT_EQ(by, 9.556717f);
    EXPECT_EQ(b1x, -68.566994f);
    EXPECT_EQ(b1y, -9.556717f);
    EXPECT_EQ(getang(bx, by), 0x1.1b9e5ep-3f) << "toward heading 0.1384857";
    EXPECT_EQ(getang(b1x, b1y), 3.2800784f);

    change(&p.b, bx, by);
    EXPECT_EQ(p.b.ang, 1.7900392f);
    change(&p.b1, b1x, b1y);
    EXPECT_EQ(p.b1.ang, 5.2108355f);
}

TEST(BallsKnock, ChangeReversesOnlyOnExactEquality) {
    const float bx = 68.566994f, by = 9.556717f;
    struct Case {
        float heading, after;
    } cases[] = {
        {0x1.1b9e5ep-3f, 3.2800784f},  // heading straight at the other ball: reverses
        {0.1384857f, 4.8508749f},      // the nearest float to the printed value: bisector, across the line
        {0.3f, 1.7900392f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        ball b = standing(101.433006f, 199.556717f, 20, 1.5f, c.heading);
        change(&b, bx, by);
        EXPECT_EQ(b.ang, c.after);
    }
    EXPECT_NE(0.1384857f, 0x1.1b9e5ep-3f);
}

TEST_F(BallsContact, ContactHoldsBothBallsTurnsThemAndClicks) {
    Pair p;
    scene([&] {
        link({&p.b, &p.b1});
        draw(&p.b);
        draw(&p.b1);
        moveballs();
        expect_only_circles({{100, 200, 20}, {170, 190, 50}});
    });
    EXPECT_EQ(p.b.x, 100);
    EXPECT_EQ(p.b.y, 200);
    EXPECT_EQ(p.b.ang, 0x1.ca4002p+0f);  // 1.7900392
    EXPECT_EQ(p.b1.x, 170);
    EXPECT_EQ(p.b1.y, 190);
    EXPECT_EQ(p.b1.ang, 0x1.4d7e54p+2f);  // 5.2108355
    EXPECT_EQ(p.b1.sw, 1);
    ASSERT_EQ(screen.tones().size(), 1u);
    EXPECT_EQ(screen.tones()[0].hz, 200u);
    EXPECT_EQ(screen.tones()[0].end_ms - screen.tones()[0].start_ms, 100u);
}

TEST_F(BallsContact, WallBounceStepsBackUndrawnThenMovesOn) {
    ball b = standing(567.5f, 200.0f, 70, 2, 0.5f);
    scene([&] {
        link({&b});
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

TEST_F(BallsContact, WallTestsAtTheirBoundsXBeforeY) {
    struct Case {
        const char* name;
        float x, y, ang;
        float after;  // heading after the tick; unchanged when no test fires
    };
    const float below = -1;  // nextafter toward smaller values: the float just under a bound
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
        ball b = standing(c.x, c.y, 70, 0, c.ang);  // speed 0: the tests see the given centre
        scene([&] {
            link({&b});
            draw(&b);
            moveballs();
            expect_only_circles({{int(c.x), int(c.y), 70}});
        });
        EXPECT_EQ(b.ang, c.after);
        EXPECT_EQ(screen.tones().size(), c.after == c.ang ? 0u : 1u);
    }
}

TEST_F(BallsContact, OnlyTheFirstTouchingBallTurns) {
    ball b = standing(300, 250, 20, 1.5f, 1.5707964f);  // up, to (300, 248.5)
    ball first = standing(261, 248.5f, 20, 2, 3.0f);
    ball second = standing(339.5f, 248.5f, 20, 2, 0);  // right, out of b's reach
    scene([&] {
        link({&b, &first, &second});
        moveballs();
    });
    EXPECT_EQ(b.x, 300);
    EXPECT_EQ(b.y, 250);
    EXPECT_NE(first.ang, 3.0f);
    EXPECT_EQ(first.x, 261) << "held for the tick";
    EXPECT_EQ(second.ang, 0) << "not turned";
    EXPECT_EQ(second.x, 341.5f) << "moved freely";
    EXPECT_EQ(second.lastx, 341.5f);
    EXPECT_EQ(screen.tones().size(), 1u);
}

TEST_F(BallsContact, BallMovedEarlierKeepsItsPlaceWhenTouchedLater) {
    ball a = standing(300, 250, 20, 2, 0);              // moves to 302 first
    ball b = standing(343, 250, 20, 1.5f, 3.1415927f);  // then steps left into it
    scene([&] {
        link({&a, &b});
        moveballs();
    });
    EXPECT_EQ(a.x, 302);
    EXPECT_EQ(a.lastx, 302);
    EXPECT_EQ(a.ang, 3.1415927f) << "b's centre lay straight ahead: reversed";
    EXPECT_EQ(b.x, 343) << "put back";
    EXPECT_EQ(b.ang, 0) << "heading straight at a: reversed";
}

TEST_F(BallsContact, EmptyListDoesNothing) {
    scene([&] { moveballs(); });
    EXPECT_TRUE(screen.tones().empty());
    EXPECT_EQ(lit(), 0);
}

TEST_F(BallsContact, ClickOncePerTickWhateverBounced) {
    ball wall = standing(569, 200, 70, 0, 1.0f);
    Pair p;
    scene([&] {
        link({&p.b, &p.b1, &wall});
        moveballs();
    });
    ASSERT_EQ(screen.tones().size(), 1u);
    EXPECT_EQ(screen.tones()[0].end_ms - screen.tones()[0].start_ms, 100u);
}

TEST_F(BallsContact, ShallowOverlapReversesThenComesApart) {
    ball b = standing(300, 250, 20, 1.5f, 0);         // heading straight at b1
    ball b1 = standing(369, 250, 50, 2, 1.5707964f);  // 69 apart: 1 pixel deep
    scene([&] {
        link({&b, &b1});
        moveballs();
        EXPECT_EQ(b.ang, 3.1415927f);
        EXPECT_EQ(b.x, 300);
        moveballs();
        EXPECT_EQ(b.x, 298.5f) << "out of reach in one step";
        EXPECT_EQ(b.lastx, 298.5f);
    });
    EXPECT_EQ(screen.tones().size(), 1u);
}

TEST_F(BallsContact, DeepOverlapHoldsBothBallsForGood) {
    ball b = standing(300, 250, 20, 1.5f, 1.0f);
    ball b1 = standing(365, 250.5f, 50, 2, 2.0f);  // about 5 pixels deep
    constexpr int kTicks = 300;
    scene([&] {
        link({&b, &b1});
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
    EXPECT_NEAR(b1.ang, getang(65, -0.5f), 1e-5);
}

}  // namespace
