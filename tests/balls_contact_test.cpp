#include <cmath>

#include "tests/harness.h"

namespace {

TEST(BallsContact, TouchingIncludesTheSumOfTheRadii) {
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

TEST(BallsContact, DistanceIsComparedUnnarrowed) {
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

TEST(BallsContact, ContactValuesStepByStep) {
    // A 20-pixel ball about to step into a 50-pixel one.
    ball b = standing(100, 200, 20, 1.5f, 0.3f), b1 = standing(170, 190, 50, 2.0f, 4.0f);
    EXPECT_EQ(knock(&b, &b1), 0) << "70.71 apart before the move";
    moveball(&b);
    EXPECT_EQ(b.x, 101.433006f);
    EXPECT_EQ(b.y, 199.556717f);
    EXPECT_NEAR(double(dist(b.x, b.y, b1.x, b1.y)), 69.2298, 5e-5);
    EXPECT_EQ(knock(&b, &b1), 1);

    float bx, by, b1x, b1y;
    point(&b, &b1, &bx, &by, &b1x, &b1y);
    EXPECT_EQ(bx, 68.566994f);
    EXPECT_EQ(by, 9.556717f);
    EXPECT_EQ(b1x, -68.566994f);
    EXPECT_EQ(b1y, -9.556717f);
    EXPECT_EQ(getang(bx, by), 0x1.1b9e5ep-3f) << "toward heading 0.1384857";
    EXPECT_EQ(getang(b1x, b1y), 3.2800784f);

    change(&b, bx, by);
    EXPECT_EQ(b.ang, 1.7900392f);
    change(&b1, b1x, b1y);
    EXPECT_EQ(b1.ang, 5.2108355f);
}

TEST(BallsContact, ChangeReversesOnlyOnExactEquality) {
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

}  // namespace
