#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "game/figure/figure.h"
#include "platform/runtime.h"
#include "tests/harness.h"

namespace {

using FigureMove = Headless;

struct StepCase {
    int dir;
    float x, y;    // start
    float x1, y1;  // after one tick
    float x2, y2;  // after a second tick
};

TEST_F(FigureMove, StepsOnlyWhileTheStepStaysStrictlyInside) {
    const StepCase cases[] = {
        {1, 615.0f, 200, 617.5f, 200, 617.5f, 200},  // 638.5 < 639, then 641
        {1, 618.0f, 200, 618.0f, 200, 618.0f, 200},  // placed at MAXX - 21: 641.5
        {1, 615.5f, 200, 615.5f, 200, 615.5f, 200},  // 639 is not below 639
        {3, 3.5f, 200, 3.5f, 200, 3.5f, 200},        // 1.0 is not above 1
        {3, 4.0f, 200, 1.5f, 200, 1.5f, 200},        // 1.5 > 1, then -1
        {2, 300, 423.0f, 300, 425.5f, 300, 425.5f},  // 461.5 < 464, then 464
        {4, 300, 40.5f, 300, 38.0f, 300, 38.0f},     // 38 > 37, then 35.5
        {4, 300, 39.5f, 300, 39.5f, 300, 39.5f},     // 37 is not above 37
        {0, 300, 200, 300, 200, 300, 200},           // no direction
        {5, 300, 200, 300, 200, 300, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dir " << c.dir << " from " << c.x << "," << c.y);
        restart();
        scene([&] {
            dirfrt = c.dir;
            xfrt = c.x;
            yfrt = c.y;
            movefrt();
            EXPECT_EQ(xfrt, c.x1);
            EXPECT_EQ(yfrt, c.y1);
            movefrt();
            EXPECT_EQ(xfrt, c.x2);
            EXPECT_EQ(yfrt, c.y2);
            EXPECT_EQ(dirfrt, c.dir);
        });
    }
}

// A step wipes the figure where it stood, then draws it where it goes: the
// screen shows one whole figure at the new place, even where the two overlap.
TEST_F(FigureMove, AStepWipesThenRedrawsAndAHeldStepDrawsNothing) {
    Frame moved, drawn_there;
    scene([&] {
        dirfrt = 2;
        xfrt = 100;
        yfrt = 100;
        setcolor(colorfrt);
        drawfrt();
        setcolor(LIGHTRED);  // movefrt chooses its own colours
        movefrt();
        present();
        moved = snapshot();
    });
    restart();
    scene([&] {
        xfrt = 100;
        yfrt = 102.5f;
        setcolor(colorfrt);
        drawfrt();
        present();
        drawn_there = snapshot();
    });
    EXPECT_TRUE(moved == drawn_there);

    restart();
    scene([&] {
        dirfrt = 1;
        xfrt = 618;
        yfrt = 100;
        setcolor(LIGHTRED);
        drawfrt();  // as if another colour lay on the figure's pixels
        movefrt();
    });
    EXPECT_EQ(count(LIGHTRED), lit()) << "a held figure is neither wiped nor redrawn";
    EXPECT_GT(lit(), 0);
}

TEST_F(FigureMove, PlacementCoversTheWholeRangeWithWholeNumbers) {
    std::set<float> xs, ys;
    bool whole = true;
    scene([&] {
        for (int second = 0; second < 5000; ++second) {
            lfp_frt();
            xs.insert(xfrt);
            ys.insert(yfrt);
            whole &= xfrt == float(int(xfrt)) && yfrt == float(int(yfrt));
            delay(1000);
        }
    });
    EXPECT_TRUE(whole);
    EXPECT_EQ(*xs.begin(), 2.0f);
    EXPECT_EQ(*xs.rbegin(), 618.0f);
    EXPECT_EQ(*ys.begin(), 38.0f);
    EXPECT_EQ(*ys.rbegin(), 428.0f);
}

// Seeded once per call from the clock's second: calls within one second
// land on the same place, and placement draws nothing.
TEST_F(FigureMove, PlacementSeedsFromTheSecondAndDrawsNothing) {
    std::vector<std::pair<float, float>> places;
    scene([&] {
        for (int ms : {0, 400, 599, 1000}) {
            delay(unsigned(ms) - unsigned(screen.now()));
            rt::rand();  // draws between placements do not matter
            lfp_frt();
            places.push_back({xfrt, yfrt});
        }
    });
    EXPECT_EQ(places[0], places[1]);
    EXPECT_EQ(places[0], places[2]);
    EXPECT_NE(places[0], places[3]);
    EXPECT_EQ(lit(), 0);
}

// A place where a ball touches the figure is drawn again from the same
// sequence, without seeding anew, until no ball does.
TEST_F(FigureMove, PlacementRetriesUntilNoBallTouches) {
    float first_x = 0, first_y = 0;
    ball* touching = nullptr;
    scene([&] {
        lfp_frt();
        first_x = xfrt, first_y = yfrt;
        Balls balls{standing(100, 100, 20), standing(first_x + 10, first_y + 17, 30)};
        lfp_frt();
        touching = knockfrt();
    });
    EXPECT_EQ(touching, nullptr);
    EXPECT_TRUE(xfrt != first_x || yfrt != first_y);
    EXPECT_GE(xfrt, 2.0f);
    EXPECT_LE(xfrt, 618.0f);
    EXPECT_GE(yfrt, 38.0f);
    EXPECT_LE(yfrt, 428.0f);
}

}  // namespace
