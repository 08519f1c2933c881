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
