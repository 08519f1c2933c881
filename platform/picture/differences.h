// Where a frame differs from the one before, within a rectangle the device
// says it drew: the device bounds what it drew in a few boxes (a moving
// ball's whole square), while only a thin ring of it changes.
#pragma once

#include "platform/backend_layer.h"

#include <cstdint>
#include <vector>

#include "platform/backend.h"

namespace sdl {

// Appends to `out` rectangles that cover every pixel of `r` where `before`
// and `after` (kWidth*kHeight colour indices each, `r` within them) differ,
// and none where they are equal throughout: each band of a few rows split
// into its runs of differing columns, runs close together joined, a run
// below another of the same columns one with it. A rectangle whose
// differences scatter too widely is appended whole; one equal throughout
// appends nothing.
void append_differences(const std::uint8_t* before, const std::uint8_t* after, const device::Rect& r,
                        std::vector<device::Rect>& out);

}  // namespace sdl
