/*
 * Tests how balls are spawned into the list at ini, freed from it, drawn and erased, all on the
 * headless device. A spawn seeds the random numbers from the device's clock, so a test that sets
 * the clock can work out beforehand which heading and centres newball will try. Calls that touch
 * the game run inside scene(), and tests with several cases call restart() before each, so that no
 * list, clock or screen carries over.
 */
#include <algorithm>
#include <climits>
#include <cmath>

#include "game/effects/effects.h"
#include "platform/device/device.h"
#include "platform/runtime.h"
#include "tests/harness.h"

namespace {

using BallsList = Headless;

// A record on the device's heap at the head of the list, as newball leaves
// one for killballs to free.
void push(const ball& b) {
    auto* r = static_cast<ball*>(rt::malloc(sizeof(ball)));
    *r = b;
    // Linked after the copy, which has just overwritten next with the one in b.
    r->next = ini;
    ini = r;
}

constexpr std::int64_t kSecond = 1234567;  // any clock; its low 16 bits seed the spawns

// The sequence a spawn in this clock second draws from.
std::vector<int> sequence(std::int64_t seconds, int count) {
    // For kSecond the seed is 1234567 & 0xFFFF = 54919. This reseeds the generator that the game
    // itself draws from, so numbers the game left to come are lost.
    rt::srand(unsigned(seconds) & 0xFFFFu);
    std::vector<int> r(count);
    for (int& v : r) v = rt::rand();
    return r;
}

TEST_F(BallsList, FirstBallTakesItsFirstCandidate) {
    screen.set_start_seconds(kSecond);
    scene([&] {
        newball(2.0f, 70.0f);
        // Drawn before sequence() reseeds: it shows how far newball got in the sequence.
        const int after = rt::rand();
        const std::vector<int> r = sequence(kSecond, 4);
        ASSERT_EQ(list_length(), 1);
        // The remainder runs from 0 to 627, so headings go from 0 to 6.27 in steps of a hundredth,
        // just short of a full turn.
        EXPECT_EQ(ini->ang, float((r[0] % 628) / 100.0));
        // 495 values from 72 give 72 to 566, and 284 from 108 give 108 to 391, the ranges of a
        // 70-pixel ball in the next test.
        EXPECT_EQ(ini->x, float(r[1] % 495 + 72));
        EXPECT_EQ(ini->y, float(r[2] % 284 + 108));
        EXPECT_EQ(after, r[3]) << "one number for the heading, two for the one attempt";
        EXPECT_EQ(ini->lastx, ini->x);
        EXPECT_EQ(ini->lasty, ini->y);
        EXPECT_EQ(ini->speed, 2.0f);
        EXPECT_EQ(ini->rad, 70.0f);
        expect_only_circles({{int(ini->x), int(ini->y), 70}});
    });
}

// The bounds follow from the radius: x from rad + 2 to 636 - rad, y from rad + 38 to 461 - rad.
// For 50 that is 52 to 586 and 88 to 411. The test expects both ends to be reached, not merely
// kept to.
TEST_F(BallsList, SpawnRangesPerRadius) {
    struct Range {
        float rad;
        int x0, x1, y0, y1;
    } ranges[] = {
        {70, 72, 566, 108, 391},
        {50, 52, 586, 88, 411},
        {20, 22, 616, 58, 441},
    };
    for (const Range& c : ranges) {
        restart();
        SCOPED_TRACE(c.rad);
        // Each bound starts at the far extreme, so the first ball replaces it.
        int x0 = INT_MAX, x1 = INT_MIN, y0 = INT_MAX, y1 = INT_MIN;
        bool whole = true;
        scene([&] {
            for (int second = 0; second < 20000; ++second) {
                newball(2.0f, c.rad);
                // Checked on the floats, since the casts to int below would hide a fraction.
                whole = whole && ini->x == std::trunc(ini->x) && ini->y == std::trunc(ini->y);
                x0 = std::min(x0, int(ini->x));
                x1 = std::max(x1, int(ini->x));
                y0 = std::min(y0, int(ini->y));
                y1 = std::max(y1, int(ini->y));
                // The list is emptied each time, so no earlier ball can get a candidate rejected
                // and skew the ranges.
                killballs();
                // Moves the clock on a second, which gives the next spawn a new seed; without it
                // every ball would be the same.
                delay(1000);
            }
        });
        EXPECT_TRUE(whole);
        EXPECT_EQ(x0, c.x0);
        EXPECT_EQ(x1, c.x1);
        EXPECT_EQ(y0, c.y0);
        EXPECT_EQ(y1, c.y1);
    }
}

// The clock stands still between the three spawns, so each starts the same sequence over. The
// heading is its first number and comes out equal; the centres are drawn after it, and a candidate
// that touches an earlier ball is passed over for the next.
TEST_F(BallsList, SpawnsInOneSecondShareAHeadingAndNeverTouch) {
    for (std::int64_t second : {kSecond, kSecond + 1, kSecond + 2, std::int64_t(77)}) {
        restart();
        screen.set_start_seconds(second);
        scene([&] {
            newball(2.0f, 70.0f);
            newball(2.0f, 50.0f);
            newball(1.5f, 20.0f);
            ASSERT_EQ(list_length(), 3);
            ball* small = ini;
            ball* middle = small->next;
            ball* big = middle->next;
            EXPECT_EQ(small->rad, 20.0f) << "the last spawned comes first";
            EXPECT_EQ(big->rad, 70.0f);
            EXPECT_EQ(small->ang, middle->ang);
            EXPECT_EQ(middle->ang, big->ang);
            // knock gives 1 for a pair that touches, so a sum of 0 clears all three pairs.
            EXPECT_EQ(knock(small, middle) + knock(small, big) + knock(middle, big), 0);
            expect_only_circles({{int(small->x), int(small->y), 20},
                                 {int(middle->x), int(middle->y), 50},
                                 {int(big->x), int(big->y), 70}});
        });
    }
}

// The radii add up to 20 + 70 = 90, and touching at exactly that distance counts. A first spawn
// shows where the first candidate falls; the second, in the same second, tries that place again
// with a big ball standing near it.
TEST_F(BallsList, CandidateAtExactlyTheSumOfRadiiIsRejected) {
    struct Case {
        const char* name;
        // The diagonal is 90 long as well: 54 * 54 + 72 * 72 = 8100. An offset of 0, 0 is no
        // distance but marks the case worked out below.
        float dx, dy;  // existing 70-pixel ball from the first candidate
        bool rejected;
    } cases[] = {
        {"90 along x", 90, 0, true},
        {"90 along a 3-4-5 diagonal", -54, 72, true},
        {"the next float beyond 90", 0, 0, false},
        {"far away", 300, 0, false},
    };
    for (const Case& c : cases) {
        restart();
        SCOPED_TRACE(c.name);
        screen.set_start_seconds(kSecond);
        scene([&] {
            newball(1.5f, 20.0f);
            const float cx = ini->x, cy = ini->y;
            killballs();
            float ex = cx + c.dx;
            // The smallest step past 90 that a float can hold at this x, which no constant in the
            // table could give for every cx.
            if (c.dx == 0 && c.dy == 0) ex = std::nextafter(cx + 90, 1e9f);
            Balls others{standing(ex, cy + c.dy, 70, 2, 0)};
            ball* other = others[0];
            newball(1.5f, 20.0f);
            // Both sides are truth values: the ball sits on the first candidate exactly when that
            // one was not to be rejected.
            EXPECT_EQ(ini->x == cx && ini->y == cy, !c.rejected);
            EXPECT_EQ(knock(ini, other), 0);
        });
    }
}

TEST_F(BallsList, HeapExhaustionEndsTheProgramLeavingTheListWhole) {
    // Two allocations succeed and the third fails, so the third spawn meets the full heap with two
    // balls in the list.
    device::fail_allocations_after(2);
    // Answers the "Press a key." that newball shows before it stops.
    screen.key_at(0, 'x');
    ball* first = nullptr;
    ball* second = nullptr;
    // No exit status the test expects, so a Stop that never came would show.
    int status = -1;
    scene([&] {
        newball(2.0f, 70.0f);
        first = ini;
        newball(2.0f, 50.0f);
        second = ini;
        // Caught inside the scene, while the list and the heap can still be looked at.
        try {
            newball(1.5f, 20.0f);
        } catch (const device::Stop& stop) {
            status = stop.status;
        }
        // What a later pass over the list would find.
        EXPECT_EQ(ini, second) << "the failed record is not linked";
        EXPECT_EQ(ini->next, first);
        EXPECT_EQ(first->next, nullptr);
        EXPECT_EQ(device::live_allocations(), 2u) << "earlier balls are not freed";
        device::fail_allocations_after(-1);
        killballs();
        EXPECT_EQ(device::live_allocations(), 0u);
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(screen.output(), "Memory overflow. Press a key.");
    EXPECT_EQ(screen.keys_left(), 0u) << "waits for a key";
    EXPECT_FALSE(screen.is_open()) << "closes the device";

    // Once more with the very first allocation failing and nothing caught here: the status now
    // comes back through scene(). The first key has been used up, so another is queued.
    restart();
    device::fail_allocations_after(0);
    screen.key_at(0, 'x');
    EXPECT_EQ(scene([&] { newball(2.0f, 70.0f); }).status, 1) << "exits with status 1";
}

TEST_F(BallsList, KillballsWipesFaceAndCircleWhereEachWasDrawn) {
    scene([&] {
        push(standing(320, 240, 50, 2, 4.0f));
        push(standing(567.5f, 200.0f, 70, 2, 0.5f));  // bounces off the right wall
        for (ball* b = ini; b; b = b->next) draw(b);
        moveballs();
        // If the two centres were equal, the test could not tell which one the wiping goes by.
        ASSERT_NE(ini->x, ini->lastx) << "current centre one step from the drawn one";
        setcolor(ballscolor);
        for (ball* b = ini; b; b = b->next) laugh(b);
        killballs();
        EXPECT_EQ(ini, nullptr);
        EXPECT_EQ(device::live_allocations(), 0u);
        present();
        EXPECT_EQ(lit(), 0);
    });
}

TEST_F(BallsList, DrawAndEraseUseTheLastDrawnCentre) {
    scene([&] {
        ball b = standing(300, 200, 50, 2, 0);
        // The current centre is moved away from the last drawn one, so a circle at 300, 200 can
        // only come from lastx and lasty.
        b.x = 310.75f;
        b.y = 190.25f;
        draw(&b);
        expect_only_circles({{300, 200, 50}});
        erase(&b);
        present();
        EXPECT_EQ(lit(), 0);
        // The fraction is cut off, not rounded: 300.9, 200.9 still draws at 300, 200 and not at
        // 301, 201.
        b.lastx = 300.9f;
        b.lasty = 200.9f;
        draw(&b);
        expect_only_circles({{300, 200, 50}});
        // killballs of an empty list leaves the colour at 0.
        killballs();
        // Drawn in whatever colour killballs left. The ball reaches up only to row 150, so erasing
        // it would not clear row 0: a line in any other colour would still be lit.
        line(0, 0, 639, 0);
        erase(&b);
        present();
        EXPECT_EQ(lit(), 0);
    });
}

}  // namespace
