/*
 * Checks sdl::convert by drawing one patterned frame at several scales and rectangles into a
 * prefilled buffer. The expected value of an output pixel is worked out backwards, from its
 * position to the screen pixel it belongs to, so missing blocks and stray writes both show.
 */
#include "platform/picture/convert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kFill = 0xDEADBEEF;  // what the output held before

struct ConvertCase {
    int scale;
    device::Rect r;
};

// Each screen pixel of the rectangle becomes a scale-by-scale block of its
// palette colour; nothing outside the rectangle's blocks is written.
TEST(Convert, WritesTheRectangleAsBlocksAndNothingElse) {
    std::vector<std::uint8_t> frame(device::kWidth * device::kHeight);
    // The i / 640 term shifts the pattern by one per row. Without it all rows would be alike,
    // since 640 * 7 is a multiple of 16, and a wrong row would pass unseen.
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = std::uint8_t((i * 7 + i / 640) % 16);
    sdl::Palette palette;
    // The top byte FF keeps palette colours apart from kFill.
    for (int i = 0; i < 16; ++i) palette[i] = 0x010101u * std::uint32_t(i * 16) | 0xFF000000u;
    const ConvertCase cases[] = {
        {1, {0, 0, 640, 480}}, {2, {0, 0, 640, 480}}, {3, {5, 7, 33, 9}},    {4, {600, 470, 40, 10}},
        {2, {1, 1, 1, 1}},     {5, {10, 10, 3, 2}},   {1, {639, 0, 1, 480}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " at " << c.r.x << "," << c.r.y);
        const int w = device::kWidth * c.scale, h = device::kHeight * c.scale;
        const int pitch = w * 4 + 12;  // rows padded, as surfaces may be
        // The pitch is in bytes and the buffer in pixels: at scale 1, 2572 bytes are 643 pixels, 3
        // of them padding.
        std::vector<std::uint32_t> out(std::size_t(pitch / 4) * h, kFill);
        sdl::convert(frame.data(), c.r, palette, c.scale, reinterpret_cast<std::uint8_t*>(out.data()), pitch);
        int wrong = 0;
        for (int y = 0; y < h && wrong < 5; ++y)
            for (int x = 0; x < w && wrong < 5; ++x) {
                const int sx = x / c.scale, sy = y / c.scale;
                const bool inside = sx >= c.r.x && sx < c.r.x + c.r.w && sy >= c.r.y && sy < c.r.y + c.r.h;
                const std::uint32_t want = inside ? palette[frame[sy * device::kWidth + sx]] : kFill;
                if (out[std::size_t(y) * (pitch / 4) + x] != want) {
                    ++wrong;
                    ADD_FAILURE() << "pixel " << x << "," << y;
                }
            }
        for (int y = 0; y < h; ++y) EXPECT_EQ(out[std::size_t(y) * (pitch / 4) + w], kFill) << "padding of row " << y;
    }
}

}  // namespace
