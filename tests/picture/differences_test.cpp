/*
 * Checks sdl::append_differences on pairs of frames that start blank and are drawn on by a case.
 * The pieces must cover the changed pixels and stay inside the rectangle given, while limits on
 * their number and total area keep them from passing by simply covering too much. A piece put in
 * the list beforehand shows that results are appended.
 */
#include "platform/picture/differences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using Frame = std::vector<std::uint8_t>;

Frame blank() { return Frame(device::kWidth * device::kHeight, 0); }

// Points off the screen are dropped, so shapes may cross its edge without writing outside the
// frame.
void plot(Frame& f, int x, int y, std::uint8_t colour) {
    if (x >= 0 && x < device::kWidth && y >= 0 && y < device::kHeight) f[std::size_t(y) * device::kWidth + x] = colour;
}

// A circle's outline, as a ball is drawn.
void ring(Frame& f, int cx, int cy, int radius) {
    // 32 * radius steps of pi / (16 * radius) make one full turn. A step moves about 0.2 pixels
    // along the arc, so the outline has no gaps; radius 70 takes 2240 steps.
    for (int step = 0; step < 4 * 8 * radius; ++step) {
        const double a = step * 3.14159265358979 / (16 * radius);
        plot(f, cx + int(std::lround(radius * std::cos(a))), cy + int(std::lround(radius * std::sin(a))), 15);
    }
}

// Overlapping pieces count twice, so a limit on this sum also limits overlap.
long long area(const std::vector<device::Rect>& rects) {
    long long sum = 0;
    for (const device::Rect& r : rects) sum += 1LL * r.w * r.h;
    return sum;
}

// An empty piece fails too, even when its corner lies within the rectangle.
bool inside(const device::Rect& piece, const device::Rect& r) {
    return piece.w > 0 && piece.h > 0 && piece.x >= r.x && piece.y >= r.y && piece.x + piece.w <= r.x + r.w &&
           piece.y + piece.h <= r.y + r.h;
}

// Every pixel of `r` that differs lies in a piece, and every piece in `r`.
void expect_covered(const Frame& before, const Frame& after, const device::Rect& r,
                    const std::vector<device::Rect>& pieces) {
    for (const device::Rect& piece : pieces) EXPECT_TRUE(inside(piece, r)) << piece.x << "," << piece.y;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const std::size_t at = std::size_t(y) * device::kWidth + x;
            if (before[at] == after[at]) continue;
            bool covered = false;
            for (const device::Rect& p : pieces) covered |= x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h;
            // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
            ASSERT_TRUE(covered) << "the pixel at " << x << "," << y << " differs and is sent nowhere";
        }
}

// The limits are upper bounds, not exact results, so a better split into pieces still passes.
struct Case {
    std::string what;
    device::Rect r;
    std::function<void(Frame& before, Frame& after)> draw;
    std::size_t most_pieces;  // and at least one where anything differs
    long long most_area;
};

// The pieces cover what changed and little else: a moving ball's square
// becomes a few pieces of its ring, a solid change stays one rectangle, and
// differences scattered everywhere send the rectangle whole.
TEST(PictureDifferences, CoverWhatChangedAndLittleElse) {
    const std::vector<Case> cases = {
        {"nothing differs", {100, 100, 150, 150}, [](Frame&, Frame&) {}, 0, 0},
        {"one pixel", {0, 0, 640, 480}, [](Frame&, Frame& a) { plot(a, 639, 479, 4); }, 1, 1},
        {"a ball of radius 70 moved by 3 pixels",
         {27, 27, 147, 146},
         [](Frame& b, Frame& a) {
             // The two rings span x 30 to 173 and y 30 to 171, all within the rectangle, which
             // ends at x 173 and y 172. The area limit is a third of it, 7154 pixels, so sending
             // the whole rectangle fails.
             ring(b, 100, 100, 70);
             ring(a, 103, 101, 70);
         },
         40,
         147 * 146 / 3},
        {"a solid block painted",
         {200, 50, 100, 100},
         [](Frame&, Frame& a) {
             for (int y = 50; y < 150; ++y)
                 for (int x = 200; x < 300; ++x) plot(a, x, y, 2);
         },
         1,
         100 * 100},
        {"a rectangle's edge, the device's box beyond it",
         {10, 10, 300, 40},
         [](Frame&, Frame& a) {
             // The line is 280 pixels long and one high, equal to the area limit: a piece wider or
             // taller than the line fails.
             for (int x = 20; x < 300; ++x) plot(a, x, 30, 9);
         },
         1,
         280},
        {"a checkerboard, every other pixel",
         {0, 0, 320, 240},
         [](Frame&, Frame& a) {
             // The dots stand 48 apart on even rows, shifted by 24 on alternate ones: x 0, 48, 96
             // at y 0, then 24, 72, 120 at y 2.
             for (int y = 0; y < 240; y += 2)
                 for (int x = (y / 2) % 2 * 24; x < 320; x += 48) plot(a, x, y, 1);
         },
         1,
         320 * 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame before = blank(), after = blank();
        c.draw(before, after);
        std::vector<device::Rect> pieces = {{1, 2, 3, 4}};  // appended to, never replaced
        sdl::append_differences(before.data(), after.data(), c.r, pieces);
        // front() and erase() below need an element, so an emptied list must end the test here.
        ASSERT_FALSE(pieces.empty());
        EXPECT_EQ(pieces.front().x, 1);
        pieces.erase(pieces.begin());
        expect_covered(before, after, c.r, pieces);
        EXPECT_LE(pieces.size(), c.most_pieces);
        // This compares whole frames, so a case has to draw inside its own rectangle.
        EXPECT_EQ(pieces.empty(), before == after);
        EXPECT_LE(area(pieces), c.most_area);
    }
}

}  // namespace
