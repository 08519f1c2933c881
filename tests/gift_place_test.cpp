/*
 * Checks where lfp puts the gift and how drawgift and setgift draw it. Placement depends on the
 * clock's second and on what stands in the way, so the tests step time with delay and move the
 * figure and balls around. The drawing tests then count pixels by colour within and around the
 * gift's box.
 */
#include <algorithm>
#include <cmath>

#include "game/figure/figure.h"
#include "game/gift/gift.h"
#include "platform/runtime.h"
#include "tests/harness.h"

namespace {

using GiftPlace = Headless;

TEST_F(GiftPlace, PlacementCoversTheWholeRangeAndNoMore) {
    float minx = 1e9, maxx = -1e9, miny = 1e9, maxy = -1e9;
    scene([&] {
        // Far off the screen, the figure cannot rule out any place, so the full range can come up.
        xfrt = yfrt = -1000;
        for (int s = 0; s < 20000; ++s) {
            // Each new second seeds a new placement; without the delay all 20000 rounds would give
            // the same one.
            delay(1000);
            lfp();
            ASSERT_EQ(xgift, float(int(xgift)));
            ASSERT_EQ(ygift, float(int(ygift)));
            minx = std::min(minx, xgift), maxx = std::max(maxx, xgift);
            miny = std::min(miny, ygift), maxy = std::max(maxy, ygift);
        }
    });
    EXPECT_EQ(minx, 1);
    EXPECT_EQ(maxx, 619);
    EXPECT_EQ(miny, 37);
    EXPECT_EQ(maxy, 429);
}

TEST_F(GiftPlace, PlacementsInOneSecondStartFromTheSameNumbers) {
    scene([&] {
        xfrt = yfrt = -1000;
        lfp();
        const float x = xgift, y = ygift;
        // 999 ms stays within the starting second, and the 1 ms further down completes it.
        delay(999);
        lfp();
        EXPECT_EQ(xgift, x);
        EXPECT_EQ(ygift, y);
        delay(1);
        lfp();
        EXPECT_FALSE(xgift == x && ygift == y) << "the next second seeds anew";
    });
}

// The figure and three balls of a life's sizes; the first free candidate of
// every second is taken by the figure, so each placement must look further.
TEST_F(GiftPlace, NewGiftTouchesNeitherBallsNorFigure) {
    scene([&] {
        Balls balls{standing(500, 380, 20), standing(120, 300, 50), standing(320, 200, 70)};
        for (int s = 0; s < 300; ++s) {
            delay(1000);
            xfrt = yfrt = -1000;
            lfp();
            ASSERT_EQ(knockgift(), nullptr);
            // The figure now stands on the place just chosen. The second lfp runs in the same
            // second, starts from the same numbers and has to pass that place over.
            xfrt = xgift, yfrt = ygift;
            lfp();
            ASSERT_EQ(knockgift(), nullptr);
            // Two boxes of 20 by 35 are apart once they differ by 20 across or 35 down: one at x
            // 100 ends at 119, so 120 is free.
            ASSERT_TRUE(std::abs(xgift - xfrt) >= 20 || std::abs(ygift - yfrt) >= 35);
        }
    });
}

TEST_F(GiftPlace, GiftIsABoxOf20By35WithItsLetterAt6And10) {
    scene([&] {
        xgift = 200, ygift = 100;
        setcolor(CYAN);
        drawgift();
    });
    EXPECT_EQ(lit(), count(CYAN, 200, 100, 219, 134)) << "nothing outside the box";
    for (int x = 200; x <= 219; ++x) {
        EXPECT_EQ(px(x, 100), CYAN);
        EXPECT_EQ(px(x, 134), CYAN);
    }
    for (int y = 100; y <= 134; ++y) {
        EXPECT_EQ(px(200, y), CYAN);
        EXPECT_EQ(px(219, y), CYAN);
    }
    // The letter: its leftmost column and top row, inside its 8 by 8 cell.
    EXPECT_EQ(count(CYAN, 201, 101, 205, 133), 0);
    EXPECT_GT(count(CYAN, 206, 110, 206, 117), 0);
    // The letter's cell spans 206 to 213 across and 110 to 117 down. The strips around it, inside
    // the frame, must stay empty.
    EXPECT_EQ(count(CYAN, 201, 101, 218, 109), 0);
    EXPECT_GT(count(CYAN, 206, 110, 213, 110), 0);
    EXPECT_EQ(count(CYAN, 214, 101, 218, 133), 0);
    EXPECT_EQ(count(CYAN, 201, 118, 218, 133), 0);
}

TEST_F(GiftPlace, SetGiftShowsTheGiftInItsColourAndBlackWipesIt) {
    scene([&] {
        xfrt = yfrt = -1000;
        setcolor(WHITE);
        setgift();
        present();
        EXPECT_EQ(lit(), count(LIGHTRED));
        EXPECT_EQ(count(LIGHTRED, int(xgift), int(ygift), int(xgift) + 19, int(ygift) + 34), lit());
        EXPECT_GT(lit(), 100);
        // Row 470 lies below any gift, whose lowest row is 429 + 34 = 463, so this dot tests the
        // colour alone.
        line(0, 470, 0, 470);
        present();
        EXPECT_EQ(px(0, 470), LIGHTRED) << "the colour stays the gift's";
        setcolor(BLACK);
        line(0, 470, 0, 470);
        drawgift();
    });
    EXPECT_EQ(lit(), 0);
}

}  // namespace
