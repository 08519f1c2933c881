// The picture filled to a size that is no whole multiple of 640x480, with
// sharp edges: each screen pixel scaled up by a whole factor with no
// smoothing, then smoothed to the exact size. Every screen pixel's centre
// keeps its exact colour, and the few picture pixels on a boundary between
// two screen pixels mix them, so no column looks wider than another.
#pragma once

#include "platform/backend_layer.h"

#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/picture/convert.h"

namespace sdl {

class SharpScale {
public:
    // The fill of a picture `width` x `height` pixels large (each at least 1).
    SharpScale(int width, int height);

    int width() const { return int(columns_.size()); }
    int height() const { return int(rows_.size()); }

    // The picture's pixels that show any of the screen's rectangle `r`;
    // empty (w or h 0) when `r` is.
    device::Rect touched(const device::Rect& r) const;

    // Draws the picture's rectangle `area` (in its own pixels, within
    // width() x height()) from `frame` (kWidth*kHeight colour indices) into
    // `out`, whose first row (`pitch` bytes each) and column are the
    // picture's top-left corner. Each 32-bit pixel is mixed byte by byte, so
    // any channel order will do.
    void draw(const std::uint8_t* frame, const Palette& palette, const device::Rect& area, std::uint8_t* out,
              int pitch);

    // One picture column (or row): the screen pixel it starts from, and how
    // much of the next one it takes, out of 256 (0: none).
    struct Tap {
        std::uint16_t first;
        std::uint16_t weight;
    };
    const std::vector<Tap>& columns() const { return columns_; }
    const std::vector<Tap>& rows() const { return rows_; }

    // The whole factor of the first step for `size` picture pixels showing
    // `screen` screen pixels: large enough that the smoothing never reaches
    // a screen pixel's centre.
    static int factor(int size, int screen);

private:
    // The picture pixels from first to last (inclusive) that show a screen
    // pixel, per screen pixel of one axis.
    struct Span {
        int first, last;
    };
    static std::vector<Tap> taps(int size, int screen);
    static std::vector<Span> spans(const std::vector<Tap>& taps, int screen);
    // The row of the picture, across `area`, for the screen's row `y`.
    const std::uint32_t* row(const std::uint8_t* frame, const Palette& palette, const device::Rect& area, int y,
                             int slot);

    std::vector<Tap> columns_, rows_;
    std::vector<Span> column_spans_, row_spans_;
    std::vector<int> mixed_columns_;         // the columns that mix two screen pixels, in order
    std::vector<std::uint32_t> scratch_[2];  // two widened screen rows
    int scratch_row_[2] = {-1, -1};
};

}  // namespace sdl
