// What the device reports as changed: a few rectangles that always hold
// every pixel that changed.
#include <vector>

#include "game/flow/flow.h"
#include "platform/device/damage.h"
#include "tests/harness.h"

namespace {

using device::Damage;
using device::Rect;

bool same(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Corners are inclusive while a Rect holds a width and height, so 10 to 19 becomes a width of 10.
struct Box {
    int x0, y0, x1, y1;  // inclusive
};

struct MergeCase {
    const char* what;
    std::vector<Box> boxes;  // added in turn
    std::vector<Rect> expected;
};

// In the bridge case the third box overlaps both earlier ones, so joining it to one is not enough:
// all three must end as a single rectangle from 0 to 39. Clipping cuts 630 to 700 down to 630 to
// 639, a width of 10.
TEST(Damage, MergesOverlappingAndTouchingBoxesAndClipsToTheScreen) {
    const MergeCase cases[] = {
        {"apart", {{10, 10, 19, 19}, {30, 10, 39, 19}}, {{10, 10, 10, 10}, {30, 10, 10, 10}}},
        {"overlapping", {{10, 10, 19, 19}, {15, 15, 24, 24}}, {{10, 10, 15, 15}}},
        {"side by side", {{0, 0, 7, 7}, {8, 0, 15, 7}}, {{0, 0, 16, 8}}},
        {"inside", {{10, 10, 50, 50}, {20, 20, 30, 30}}, {{10, 10, 41, 41}}},
        {"a bridge joins two", {{0, 0, 9, 9}, {30, 0, 39, 9}, {9, 5, 30, 5}}, {{0, 0, 40, 10}}},
        {"clipped", {{-5, -5, 4, 4}, {630, 470, 700, 500}}, {{0, 0, 5, 5}, {630, 470, 10, 10}}},
        {"off the screen", {{-9, 0, -1, 9}, {640, 0, 650, 9}, {0, 480, 9, 490}}, {}},
    };
    for (const auto& c : cases) {
        Damage damage;
        for (const Box& b : c.boxes) damage.add(b.x0, b.y0, b.x1, b.y1);
        SCOPED_TRACE(c.what);
        // Equal sizes plus a match for each expected rectangle leave the order of the rectangles
        // free.
        ASSERT_EQ(damage.rects().size(), c.expected.size());
        for (const Rect& e : c.expected) {
            bool found = false;
            for (const Rect& r : damage.rects()) found = found || same(r, e);
            EXPECT_TRUE(found) << e.x << "," << e.y << " " << e.w << "x" << e.h;
        }
    }
}

TEST(Damage, ManyBoxesJoinTheirNearestAndStillCoverEverything) {
    Damage damage;
    std::vector<Rect> added;
    for (int i = 0; i < 60; ++i) {
        const int x = (i * 97) % 600, y = (i * 61) % 440;
        damage.add(x, y, x + 3, y + 3);
        added.push_back({x, y, 4, 4});
    }
    // Sixty scattered boxes must fit into at most 16 rectangles, so distant ones are joined too.
    // Below, each box has to lie whole within one rectangle, not be pieced together from several.
    EXPECT_LE(damage.rects().size(), 16u);
    for (const Rect& a : added) {
        bool covered = false;
        for (const Rect& r : damage.rects())
            covered = covered || (r.x <= a.x && r.y <= a.y && a.x + a.w <= r.x + r.w && a.y + a.h <= r.y + r.h);
        EXPECT_TRUE(covered) << a.x << "," << a.y;
    }
    damage.clear();
    EXPECT_TRUE(damage.empty());
}

using DamageChangedRects = Headless;

// Whole games: every pixel that differs from the frame before lies in a
// rectangle the frame reported.
TEST_F(DamageChangedRects, HoldEveryChangedPixelOfWholeGames) {
    // Starts all zero, so the first frame is compared with a black screen.
    std::vector<std::uint8_t> before(640 * 480, 0);
    int frames = 0, outside = 0;
    screen.on_frame([&](bool) {
        ++frames;
        std::vector<bool> inside(640 * 480, false);
        for (const Rect& r : screen.changed())
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) inside[y * 640 + x] = true;
        const Frame& now = snapshot();
        for (int i = 0; i < 640 * 480; ++i) {
            // Every stray pixel is counted, but only the first five are reported, which keeps a
            // broken run's output short.
            if (now[i] != before[i] && !inside[i] && ++outside <= 5)
                ADD_FAILURE() << "at " << i % 640 << "," << i / 640;
            // Saved on every frame, paced or not, because each report covers only the changes
            // since the frame before.
            before[i] = now[i];
        }
    });
    // The title, a life steered about until the balls end it, and N.
    screen.key_at(3000, ' ');
    for (int t = 4000; t < 60000; t += 700) screen.key_at(std::uint64_t(t), 0, t % 1400 ? 0x4D : 0x48);
    screen.type_at(60000, U"nnnn");
    screen.quit_at(120000);
    run(tarvune::main);
    // Without frames the count of stray pixels would be zero as well, so this proves that the game
    // really ran.
    EXPECT_GT(frames, 100);
    EXPECT_EQ(outside, 0);
}

}  // namespace
