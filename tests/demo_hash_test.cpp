// The screen hash of demo checkpoints: kept from the changed rectangles, and
// telling near screens apart, in both format versions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/demo/demo.h"

namespace {

// The hash kept from changed rectangles is the hash of the whole screen,
// whichever tiles a change touches, on the screen or partly off it, in
// either version's hash.
TEST(DemoHash, FollowsWhatChanged) {
    for (int version : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "version " << version);
        std::vector<std::uint8_t> screen(640 * 480, 0);
        demo::ScreenHash kept(version);
        EXPECT_EQ(kept.of(screen.data()), demo::frame_hash(screen.data(), version));
        const std::uint64_t blank = demo::frame_hash(screen.data(), version);
        const device::Rect changes[] = {
            {0, 0, 1, 1}, {639, 479, 1, 1}, {63, 10, 2, 1}, {-5, 200, 10, 3}, {600, 470, 100, 100}, {0, 0, 640, 480},
        };
        for (const device::Rect& r : changes) {
            SCOPED_TRACE(testing::Message() << r.x << "," << r.y << " " << r.w << "x" << r.h);
            for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, 480); ++y)
                for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, 640); ++x) screen[std::size_t(y * 640 + x)] ^= 9;
            kept.changed({&r, 1});
            EXPECT_EQ(kept.of(screen.data()), demo::frame_hash(screen.data(), version));
            EXPECT_NE(kept.of(screen.data()), blank);
            std::fill(screen.begin(), screen.end(), 0);
            kept.changed({&r, 1});
            EXPECT_EQ(kept.of(screen.data()), blank);
        }
        // A change told but not made leaves the hash as it was.
        const device::Rect all{0, 0, 640, 480};
        kept.changed({&all, 1});
        EXPECT_EQ(kept.of(screen.data()), blank);
    }
}

// Each change lands on a screen already hashed, with the damage told as a
// frame would tell it: the kept hash is the whole screen's after every one,
// wherever in a row, strip or tile the changed word lies, and a change
// undone before the hash is taken leaves it as it was.
TEST(DemoHash, CountsEveryChangedWordWhereverItLies) {
    struct Pixel {
        int x, y;
        std::uint8_t colour;
    };
    struct Case {
        const char* what;
        std::vector<device::Rect> told;
        std::vector<Pixel> drawn;  // in order: a later one may undo an earlier
        bool same;                 // the screen ends as it was
    };
    const Case cases[] = {
        {"a strip's first word", {{16, 5, 1, 1}}, {{16, 5, 3}}, false},
        {"the screen's last word", {{639, 479, 1, 1}}, {{639, 479, 3}}, false},
        {"a strip's last pixel, the whole row told", {{0, 100, 640, 1}}, {{31, 100, 3}}, false},
        {"two words side by side", {{0, 7, 640, 1}}, {{7, 7, 1}, {8, 7, 2}}, false},
        {"a tile's last word and the next's first", {{60, 8, 8, 2}}, {{63, 9, 4}, {64, 9, 5}}, false},
        {"two rectangles on one row", {{0, 50, 16, 1}, {600, 50, 40, 1}}, {{3, 50, 6}, {632, 50, 7}}, false},
        {"a run to the row's end", {{320, 10, 320, 3}}, {{639, 11, 8}, {320, 12, 9}}, false},
        {"a row whose change is in the middle", {{0, 200, 640, 1}}, {{320, 200, 1}}, false},
        {"changes back to what was hashed", {{16, 5, 1, 1}, {639, 479, 1, 1}}, {{16, 5, 0}, {639, 479, 0}}, false},
        {"a change undone at once", {{40, 300, 20, 20}}, {{45, 310, 12}, {45, 310, 0}}, true},
        {"a rectangle told with nothing changed", {{0, 0, 640, 480}}, {}, true},
    };
    for (int version : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "version " << version);
        std::vector<std::uint8_t> screen(640 * 480, 0);
        demo::ScreenHash kept(version);
        std::uint64_t last = kept.of(screen.data());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            for (const Pixel& p : c.drawn) screen[std::size_t(p.y * 640 + p.x)] = p.colour;
            kept.changed(c.told);
            const std::uint64_t now = kept.of(screen.data());
            EXPECT_EQ(now, demo::frame_hash(screen.data(), version));
            EXPECT_EQ(now == last, c.same);
            last = now;
        }
    }
}

// The two versions hash differently, and neither misses a pixel swapped
// with its neighbour or a colour moved along a row.
TEST(DemoHash, TellsNearScreensApart) {
    for (int version : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "version " << version);
        std::vector<std::uint8_t> a(640 * 480, 0), b(640 * 480, 0), c(640 * 480, 0);
        a[1000] = 15;
        b[1001] = 15;
        c[1000 + 8] = 15;
        EXPECT_NE(demo::frame_hash(a.data(), version), demo::frame_hash(b.data(), version));
        EXPECT_NE(demo::frame_hash(a.data(), version), demo::frame_hash(c.data(), version));
    }
    std::vector<std::uint8_t> blank(640 * 480, 0);
    EXPECT_NE(demo::frame_hash(blank.data(), 1), demo::frame_hash(blank.data(), 2));
}

}  // namespace
