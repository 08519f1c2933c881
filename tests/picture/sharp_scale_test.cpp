/*
 * Checks a scaler that takes the device's screen to picture sizes that need not be whole multiples
 * of it. Seeded noise is drawn into padded pictures filled with kFill beforehand, so wrong colours
 * and writes into the padding both show. The tests look at the colours at pixel centres and at the
 * taps of both axes, then compare whole pictures: with sdl::convert at whole scales, and after a
 * partial redraw with a full one.
 */
#include "platform/picture/sharp_scale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/picture/convert.h"

namespace {

constexpr std::uint32_t kFill = 0xDEADBEEF;  // what the output held before

// Built as Picture{w, h}. The pixel buffer sizes itself from w and h, so those two must stay
// declared before it.
struct Picture {
    int w, h;
    // Counted in pixels; the drawing calls take bytes, hence the * 4 where it is passed to them.
    int pitch() const { return w + 3; }  // rows padded, as surfaces may be
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(std::size_t(pitch()) * h, kFill);
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * pitch() + x]; }
    std::uint8_t* bytes() { return reinterpret_cast<std::uint8_t*>(pixels.data()); }
};

// The same seed gives the same frame, so a failure can be repeated. Values stay within 0 to 15,
// the palette's indices.
std::vector<std::uint8_t> noise(unsigned seed) {
    std::vector<std::uint8_t> frame(device::kWidth * device::kHeight);
    std::mt19937 random(seed);
    for (auto& p : frame) p = std::uint8_t(random() % 16);
    return frame;
}

struct Colours {
    sdl::Palette palette;
    Colours() {
        for (int i = 0; i < 16; ++i) palette[i] = device::kPalette[i] | 0xFF000000u;
    }
};

// Draws the full area with a fresh scaler, which makes the result a reference for partial redraws.
Picture drawn(int w, int h, const std::vector<std::uint8_t>& frame, const sdl::Palette& palette) {
    Picture p{w, h};
    sdl::SharpScale scale(w, h);
    scale.draw(frame.data(), palette, {0, 0, w, h}, p.bytes(), p.pitch() * 4);
    return p;
}

// The screens people have: a 1366x768 laptop, a 1280x800 and a 720x720
// handheld, 1920x1080 filled, and sizes just past a whole scale.
struct Size {
    int w, h;
};
const Size kSizes[] = {{1024, 768}, {1066, 800}, {720, 540},  {1440, 1080},
                       {641, 481},  {1279, 959}, {1300, 975}, {3000, 2250}};

TEST(SharpScale, EveryScreenPixelsCentreKeepsItsColour) {
    const Colours c;
    const std::vector<std::uint8_t> frame = noise(1);
    for (const Size& s : kSizes) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        const Picture p = drawn(s.w, s.h, frame, c.palette);
        int wrong = 0;
        for (int y = 0; y < device::kHeight && wrong < 5; ++y)
            for (int x = 0; x < device::kWidth && wrong < 5; ++x) {
                // The picture pixel that holds the screen pixel's centre.
                const int px = int((2 * x + 1) * std::int64_t(s.w) / (2 * device::kWidth));
                // The centre of screen row y lies at (2y + 1) / 2 rows. For y 1 at height 768 that
                // is 3 * 768 / 960 = 2.4, so picture row 2 holds it.
                const int py = int((2 * y + 1) * std::int64_t(s.h) / (2 * device::kHeight));
                if (p.at(px, py) != c.palette[frame[y * device::kWidth + x]]) {
                    ++wrong;
                    ADD_FAILURE() << "screen pixel " << x << "," << y << " at " << px << "," << py;
                }
            }
        // Column s.w is the first padding pixel, just past the visible row.
        for (int y = 0; y < s.h; ++y) ASSERT_EQ(p.at(s.w, y), kFill) << "padding of row " << y;
    }
}

// A pixel between two screen pixels mixes them, so a 1-pixel line is never
// twice as wide as its neighbour; nothing mixes what lies further away.
TEST(SharpScale, ABoundaryMixesOnlyItsTwoNeighbours) {
    for (const Size& s : kSizes) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        const sdl::SharpScale scale(s.w, s.h);
        int mixed = 0;
        // Both axes go through the same checks, with their own screen limit: 640 for columns, 480
        // for rows.
        const struct {
            const std::vector<sdl::SharpScale::Tap>& taps;
            int screen;
        } axes[] = {{scale.columns(), device::kWidth}, {scale.rows(), device::kHeight}};
        for (const auto& [taps, screen] : axes) {
            int before = 0;
            for (const auto& t : taps) {
                EXPECT_LT(t.weight, 256);
                // A tap with a weight also needs the neighbour at first + 1. On the columns, first
                // may be 639 only with weight 0, and 638 at most otherwise.
                EXPECT_LT(t.first + (t.weight ? 1 : 0), screen);
                EXPECT_GE(t.first, before) << "taps run in order";
                before = t.first;
                mixed += t.weight ? 1 : 0;
            }
        }
        // The smoothing stays within a pixel of each boundary: two mixed
        // pixels at most per boundary.
        EXPECT_LE(mixed, 2 * (device::kWidth + device::kHeight));
        // Widths such as 640 or 1280 would be exempt, as whole scales have nothing to mix.
        if (s.w % device::kWidth != 0) {
            EXPECT_GT(mixed, 0) << "a fill that is no whole scale smooths";
        }
    }
    // Black, then white from column 321 (picture x 513.6 at 1024 wide): the
    // pixel on the boundary is grey, its neighbours are not.
    const Colours c;
    std::vector<std::uint8_t> frame(device::kWidth * device::kHeight, 0);
    for (int y = 0; y < device::kHeight; ++y)
        for (int x = 321; x < device::kWidth; ++x) frame[y * device::kWidth + x] = 15;
    // The edge lies at 321 * 1024 / 640 = 513.6, inside picture pixel 513. Pixel 512 is wholly on
    // the black side and 514 wholly on the white.
    const Picture p = drawn(1024, 768, frame, c.palette);
    EXPECT_EQ(p.at(512, 100), c.palette[0]);
    EXPECT_EQ(p.at(514, 100), c.palette[15]);
    const std::uint32_t grey = p.at(513, 100);
    EXPECT_NE(grey, c.palette[0]);
    EXPECT_NE(grey, c.palette[15]);
    EXPECT_EQ(grey & 0xFF, (grey >> 8) & 0xFF) << "grey, each channel mixed alike";
    // Both colours mixed have FF in the top byte, so the mix must have it too.
    EXPECT_EQ(grey >> 24, 0xFFu) << "the byte that is no colour stays as it was";
}

TEST(SharpScale, AWholeScaleIsBlocksAsConverted) {
    const Colours c;
    const std::vector<std::uint8_t> frame = noise(2);
    for (int scale : {1, 2, 3}) {
        SCOPED_TRACE(scale);
        const Picture p = drawn(device::kWidth * scale, device::kHeight * scale, frame, c.palette);
        Picture want{p.w, p.h};
        sdl::convert(frame.data(), {0, 0, device::kWidth, device::kHeight}, c.palette, scale, want.bytes(),
                     want.pitch() * 4);
        // The vectors include the padding, so both functions must also leave it at kFill.
        EXPECT_EQ(p.pixels, want.pixels);
    }
}

// Redrawing only what a changed rectangle touches gives the picture drawn
// whole from the changed screen, and writes nothing outside it.
TEST(SharpScale, RedrawingWhatAChangeTouchesGivesTheWholePicture) {
    const Colours c;
    const std::vector<std::uint8_t> before = noise(3);
    // The list takes in opposite corners, a full-height strip, the whole screen and, last, a
    // rectangle of no width.
    const device::Rect changes[] = {{0, 0, 1, 1},     {639, 479, 1, 1},   {100, 200, 37, 41}, {319, 0, 2, 480},
                                    {0, 0, 640, 480}, {600, 470, 40, 10}, {5, 5, 0, 3}};
    for (const Size& s : {Size{1024, 768}, Size{1066, 800}, Size{720, 540}, Size{641, 481}, Size{1300, 975}}) {
        for (const device::Rect& r : changes) {
            SCOPED_TRACE(testing::Message()
                         << s.w << "x" << s.h << " rect " << r.x << "," << r.y << " " << r.w << "x" << r.h);
            std::vector<std::uint8_t> after = before;  // every changed pixel a new colour
            // XOR with 5 alters the index and keeps it within 0 to 15: 3 becomes 6, and 15 becomes
            // 10.
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) after[y * device::kWidth + x] ^= 5;
            Picture p = drawn(s.w, s.h, before, c.palette);
            sdl::SharpScale scale(s.w, s.h);
            const device::Rect t = scale.touched(r);
            // A change of no width must touch no picture area, and there is nothing to redraw.
            if (r.w == 0) {
                EXPECT_EQ(t.w * t.h, 0);
                continue;
            }
            EXPECT_GE(t.x, 0);
            EXPECT_GE(t.y, 0);
            EXPECT_LE(t.x + t.w, s.w);
            EXPECT_LE(t.y + t.h, s.h);
            // Copied before the redraw, to show afterwards which pixels outside the touched area
            // were altered.
            Picture outside = p;
            scale.draw(after.data(), c.palette, t, p.bytes(), p.pitch() * 4);
            // Were the touched area too small, pixels that mix in a changed neighbour would keep
            // their old colour and differ here.
            EXPECT_EQ(p.pixels, drawn(s.w, s.h, after, c.palette).pixels);
            for (int y = 0; y < s.h; ++y)
                for (int x = 0; x < s.w; ++x)
                    if (x < t.x || x >= t.x + t.w || y < t.y || y >= t.y + t.h) {
                        ASSERT_EQ(p.at(x, y), outside.at(x, y)) << "written outside at " << x << "," << y;
                    }
        }
    }
}

// The factor rises as the size nears the screen's from above: 768 gives 3, 540 gives 9 and 481
// gives 481. A size equal to the screen's, or smaller as 400 is, gives 1.
TEST(SharpScale, FactorKeepsTheSmoothingOffTheCentres) {
    const struct {
        int size, screen, factor;
    } cases[] = {{480, 480, 1}, {400, 480, 1},  {768, 480, 3},  {800, 480, 3},  {540, 480, 9},
                 {960, 480, 2}, {1080, 480, 2}, {1500, 480, 3}, {481, 480, 481}};
    for (const auto& c : cases) EXPECT_EQ(sdl::SharpScale::factor(c.size, c.screen), c.factor) << c.size;
}

}  // namespace
