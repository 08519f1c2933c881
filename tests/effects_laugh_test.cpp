/*
 * Checks the face that laugh() draws on a ball in the current colour, and the mouth measures from
 * mouthof(). Expected shapes are drawn in blue and then covered by the white face, so leftover
 * blue means a missing part. Wiping the same shapes in black then exposes anything extra. Further
 * tests look at single pixels at the brows' ends, at a large ball, and at wiping a face by drawing
 * it twice.
 */
#include "game/effects/effects.h"
#include "game/effects/laugh.h"
#include "tests/harness.h"

namespace {

using EffectsLaugh = Headless;

// Compared without tolerance, so the values must be rounded to float: 20 / 9 is stored as
// 2.2222223 in m2, and 200 + 20 / 9 as 202.22223 in h1.
TEST_F(EffectsLaugh, MouthMeasuresAreStoredAsFloatsInOrder) {
    const mouth m = mouthof(200, 20);
    EXPECT_EQ(m.h1, 202.22222900390625f);
    EXPECT_EQ(m.h2, 205.5555572509765625f);
    EXPECT_EQ(m.h3, 215.5555572509765625f);
    EXPECT_EQ(m.m1, 15.0f);
    EXPECT_EQ(m.m2, 2.22222232818603515625f);
    EXPECT_EQ(m.m3, 5.0f);
}

// The face of a ball at (100, 200) with radius 20, primitive by primitive.
void worked_face() {
    ellipse(92, 195, 0, 360, 6, 3);
    ellipse(92, 195, 0, 360, 2, 2);
    ellipse(108, 195, 0, 360, 6, 3);
    ellipse(108, 195, 0, 360, 2, 2);
    line(86, 188, 97, 191);
    line(113, 188, 102, 191);
    // The mouth's rows 202, 205 and 215 are h1, h2 and h3 from the test above, truncated, and its
    // ends lie m1 = 15 from the centre.
    line(85, 202, 87, 205);
    line(87, 205, 112, 205);
    line(112, 205, 115, 202);
    line(90, 205, 92, 215);
    line(92, 215, 95, 205);
    line(105, 205, 107, 215);
    line(107, 215, 109, 205);
}

TEST_F(EffectsLaugh, WorkedFaceIsExactlyItsThirteenPrimitives) {
    scene([&] {
        Balls balls{standing(100, 200, 20)};
        balls[0]->lastx = balls[0]->lasty = 0;  // the face follows the current centre
        setcolor(BLUE);
        worked_face();
        setcolor(WHITE);
        EXPECT_EQ(laugh(balls[0]), 0);
        present();
        EXPECT_EQ(count(BLUE), 0) << "a primitive of the face is missing";
        setcolor(BLACK);
        worked_face();
        present();
        EXPECT_EQ(lit(), 0) << "the face drew more than its primitives";
    });
}

// In extended arithmetic 100 - 20*0.1, 200 - 20*0.4 and 100 + 20*0.7 fall
// just short of whole numbers.
TEST_F(EffectsLaugh, WorkedBrowsStopShortOfTheDoubleArithmeticEnds) {
    scene([&] {
        Balls balls{standing(100, 200, 20)};
        setcolor(WHITE);
        laugh(balls[0]);
    });
    EXPECT_EQ(px(97, 191), WHITE);
    EXPECT_EQ(px(113, 188), WHITE);
    EXPECT_EQ(px(102, 191), WHITE);
    // Exact results 100 - 2 and 200 - 8 would end the left brow here; falling just short, they
    // truncate to (97, 191).
    EXPECT_EQ(px(98, 192), BLACK);
    EXPECT_EQ(px(114, 188), BLACK);
    EXPECT_EQ(px(103, 192), BLACK);
}

TEST_F(EffectsLaugh, LargeBallFaceHasItsEyesPupilsAndMouthLine) {
    scene([&] {
        Balls balls{standing(320, 240, 70)};
        setcolor(BLUE);
        ellipse(292, 222, 0, 360, 23, 11);
        ellipse(348, 222, 0, 360, 23, 11);
        ellipse(292, 222, 0, 360, 7, 10);
        ellipse(348, 222, 0, 360, 7, 10);
        line(275, 259, 364, 259);
        setcolor(WHITE);
        laugh(balls[0]);
    });
    EXPECT_EQ(count(BLUE), 0);
    // The face stays within 0.922 of the radius, inside the ball.
    EXPECT_EQ(count(WHITE, 0, 0, 639, 240 - 65), 0);
    // 0.922 * 70 is about 64.5, so nothing may be lit 65 or more from the centre.
    EXPECT_EQ(count(WHITE, 0, 240 + 65, 639, 479), 0);
    EXPECT_EQ(count(WHITE, 0, 0, 320 - 65, 479), 0);
    EXPECT_EQ(count(WHITE, 320 + 65, 0, 639, 479), 0);
}

TEST_F(EffectsLaugh, FaceDrawnAgainInBlackLeavesNoPixel) {
    // Fractional centres check that both drawings truncate to the same pixels.
    const ball cases[] = {standing(100, 200, 20), standing(320.5f, 240.25f, 70), standing(55.7f, 100.3f, 50),
                          standing(600.1f, 400.9f, 20)};
    for (const ball& b : cases) {
        SCOPED_TRACE(::testing::Message() << b.x << ", " << b.y << ", " << b.rad);
        restart();
        scene([&] {
            Balls balls{b};
            setcolor(WHITE);
            laugh(balls[0]);
            present();
            // Without this, a face that drew nothing would pass the final check.
            EXPECT_GT(lit(), 100);
            setcolor(BLACK);
            laugh(balls[0]);
        });
        EXPECT_EQ(lit(), 0);
    }
}

}  // namespace
