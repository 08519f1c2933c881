/*
 * Pins the arithmetic of a ball's movement to exact floats: finding a heading from a vector,
 * mirroring it at a wall, reducing an angle, then stepping, saving and restoring a centre.
 * Functions are called directly on literals or on a ball built by standing. Results are compared
 * with EXPECT_EQ and no tolerance, so a change in rounding alone can fail a test.
 */
#include <cmath>
#include <limits>

#include "tests/harness.h"

namespace {

struct Vector {
    float px, py;
    float heading;
};

// Headings run from 0 to 2π with y up, and both ends occur: (1, -1e-30) gives 2π, not 0. The zero
// vector gets 3π/2, the same as straight down.
TEST(BallsMotionHeading, GetangFollowsTheSignsAndZeroRules) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    const Vector cases[] = {
        {3, 4, 0.9272952f},
        {-3, 4, 2.2142975f},
        {-3, -4, 4.0688877f},
        {3, -4, 5.3558903f},
        {0, 0, 4.712389f},
        {0, -0.0f, 4.712389f},
        {-0.0f, 5, 1.5707964f},
        {0, -5, 4.712389f},
        {7, 0, 0},
        {7, -0.0f, 0},
        {-7, 0, 3.1415927f},
        {-7, -0.0f, 3.1415927f},
        {1, -1e-30f, 6.2831855f},
        {1, -tiny, 6.2831855f},
    };
    for (const Vector& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << ", " << c.py);
        EXPECT_EQ(getang(c.px, c.py), c.heading);
    }
}

struct Mirror {
    float before, after_l_r, after_b_u;
};

TEST(BallsMotionHeading, ReflectionsDriftInTheLastDigitsAsTheyMust) {
    // l_r mirrors to π - ang and b_u to 2π - ang, brought back into range: for 4.0, π - 4 =
    // -0.858, and adding 2π gives 5.4248.
    const Mirror cases[] = {
        {0.0f, 3.1415927f, 0.0f},
        {0.5f, 2.6415927f, 5.7831855f},
        {1.0f, 2.1415927f, 5.2831855f},
        {2.6415927f, 0.4999999f, 3.6415925f},
        {3.1415927f, 6.283185f, 3.1415925f},
        {4.0f, 5.424778f, 2.2831852f},
    };
    for (const Mirror& c : cases) {
        SCOPED_TRACE(c.before);
        ball b = standing(300, 200, 20, 2, c.before);
        l_r(&b);
        EXPECT_EQ(b.ang, c.after_l_r);
        b.ang = c.before;
        b_u(&b);
        EXPECT_EQ(b.ang, c.after_b_u);
    }
    // The same drifts, to the bit.
    EXPECT_EQ(0.4999999f, 0x1.fffffap-2f);
    EXPECT_EQ(6.283185f, 0x1.921fb4p+2f);
    EXPECT_EQ(3.1415925f, 0x1.921fb4p+1f);
    ball still = standing(300, 200, 20, 2, 0);
    b_u(&still);
    // EXPECT_EQ takes -0.0 and 0.0 as equal, so the 0.0f row above cannot see the sign; signbit
    // can.
    EXPECT_FALSE(std::signbit(still.ang)) << "the negative zero of -sin(0) counts as zero";
}

TEST(BallsMotionHeading, MdfTruncatesItsQuotientTowardZero) {
    const float two_pi = 6.2831855f;
    EXPECT_EQ(mdf(-1.0f, two_pi), -1.0L);
    EXPECT_EQ(mdf(3.2800784f, two_pi), ext(3.2800784f));
    EXPECT_EQ(float(mdf(6.421671f, two_pi)), 0x1.1b9e4p-3f);  // 0.1384854
    EXPECT_EQ(mdf(7.5f, 2.0f), 1.5L);
    // -7.5 / 2 = -3.75 truncates to -3 and leaves -1.5; rounding down to -4 would leave 0.5. The
    // result keeps the dividend's sign.
    EXPECT_EQ(mdf(-7.5f, 2.0f), -1.5L);
}

TEST(BallsMotion, MoveballStepsAlongTheHeadingYUp) {
    ball b = standing(567.5f, 200.0f, 70, 2, 0.5f);
    moveball(&b);
    EXPECT_EQ(b.x, 569.25519f);
    EXPECT_EQ(b.y, 199.04115f);
    EXPECT_EQ(b.lastx, 567.5f) << "moveball leaves the drawn centre";
    EXPECT_EQ(b.lasty, 200.0f);

    for (float x : {22.0f, 100.25f, 320.0f, 616.75f}) {
        SCOPED_TRACE(x);
        ball right = standing(x, 250, 20, 2, 0);
        moveball(&right);
        EXPECT_EQ(right.x, x + 2);
        EXPECT_EQ(right.y, 250);
        // cos of the float pi/2 is about -4.4e-8, which the float store drops.
        ball up = standing(x, 250, 20, 2, 1.5707964f);
        moveball(&up);
        EXPECT_EQ(up.x, x);
        EXPECT_EQ(up.y, 248);
    }
}

TEST(BallsMotion, RestoreAndAdvCopyTheCentresExactly) {
    ball b = standing(100, 200, 20, 1.5f, 0.3f);
    moveball(&b);
    ball moved = b;
    adv(&b);
    restore(&b);
    EXPECT_EQ(b.x, moved.x);
    EXPECT_EQ(b.y, moved.y);
    EXPECT_EQ(b.lastx, moved.x);
    EXPECT_EQ(b.lasty, moved.y);

    // In the other order the step is lost: restore takes the drawn centre back before adv can save
    // the moved one.
    b = moved;
    restore(&b);
    adv(&b);
    EXPECT_EQ(b.x, 100);
    EXPECT_EQ(b.y, 200);
    EXPECT_EQ(b.lastx, 100);
    EXPECT_EQ(b.lasty, 200);
}

}  // namespace
