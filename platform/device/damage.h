// The parts of the screen changed since the last frame was handed over.
#pragma once

#include "platform/device/layer.h"

#include <array>
#include <cstddef>
#include <span>

#include "platform/backend.h"

namespace device {

// A few rectangles bounding what was drawn: overlapping or touching ones
// merge, and when there are too many the new one joins its nearest.
class Damage {
public:
    // The box from (x0, y0) to (x1, y1), inclusive, changed; what of it lies
    // off the screen is ignored.
    void add(int x0, int y0, int x1, int y1);
    void add_all() { add(0, 0, kWidth - 1, kHeight - 1); }
    bool empty() const { return count_ == 0; }
    std::span<const Rect> rects() const { return {rects_.data(), count_}; }
    void clear() { count_ = 0; }
    // What was changed, leaving none: what a backend draws while it is
    // shown a frame counts for the next one.
    Damage take() {
        const Damage taken = *this;
        clear();
        return taken;
    }

private:
    static constexpr std::size_t kMost = 16;
    std::array<Rect, kMost> rects_{};
    std::size_t count_ = 0;
};

}  // namespace device
