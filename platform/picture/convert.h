// Colour indices to 32-bit pixels, each screen pixel a square block of
// `scale` pixels each way.
#pragma once

#include "platform/backend_layer.h"

#include <cstdint>

#include "platform/backend.h"

namespace sdl {

// The 16 colours in a surface's own pixel format.
using Palette = std::uint32_t[16];

// Converts the rectangle `r` of `frame` (kWidth*kHeight colour indices) into
// `out`, whose first row (`pitch` bytes each) and column show the screen's
// top-left corner at `scale`.
void convert(const std::uint8_t* frame, const device::Rect& r, const Palette& palette, int scale, std::uint8_t* out,
             int pitch);

}  // namespace sdl
