/*
 * Each row of the rectangle is looked up in the palette and widened once, then copied downward
 * until every screen pixel is a square block. Since only the first row of a block reads the frame,
 * a larger scale adds plain memory copies rather than lookups.
 */
#include "platform/picture/convert.h"

#include <cstring>

namespace sdl {

namespace {

// One row of the rectangle, widened to the scale. Called with a constant
// scale, it compiles to one or two wide stores a block.
[[gnu::always_inline]] inline void widen(const std::uint8_t* in, int w, const Palette& palette, int scale,
                                         std::uint32_t* out) {
    for (int x = 0; x < w; ++x) {
        // The mask keeps the lookup within the 16 entries: index 17 takes colour 1.
        const std::uint32_t rgb = palette[in[x] & 15];
        for (int i = 0; i < scale; ++i) out[x * scale + i] = rgb;
    }
}

void widen_row(const std::uint8_t* in, int w, const Palette& palette, int scale, std::uint32_t* out) {
    switch (scale) {
    case 1:
        return widen(in, w, palette, 1, out);
    case 2:
        return widen(in, w, palette, 2, out);
    case 3:
        return widen(in, w, palette, 3, out);
    case 4:
        return widen(in, w, palette, 4, out);
    default:
        return widen(in, w, palette, scale, out);
    }
}

}  // namespace

void convert(const std::uint8_t* frame, const device::Rect& r, const Palette& palette, int scale, std::uint8_t* out,
             int pitch) {
    const std::size_t row_bytes = std::size_t(r.w) * scale * sizeof(std::uint32_t);
    for (int y = r.y; y < r.y + r.h; ++y) {
        // Placed by screen position, not from the rectangle's corner: at scale 2, x 5 and y 10
        // start 20 rows down and 40 bytes in.
        std::uint8_t* first = out + std::size_t(y) * scale * pitch + std::size_t(r.x) * scale * sizeof(std::uint32_t);
        widen_row(frame + y * device::kWidth + r.x, r.w, palette, scale, reinterpret_cast<std::uint32_t*>(first));
        for (int copy = 1; copy < scale; ++copy) std::memcpy(first + std::size_t(copy) * pitch, first, row_bytes);
    }
}

}  // namespace sdl
