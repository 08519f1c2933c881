/*
 * Places the 640x480 picture in the window: `filled` gives the largest 4:3 rectangle, and
 * `picture_rect` decides between that and a whole scale.
 */
#include "platform/sdl/layout.h"

#include <algorithm>

#include "platform/backend.h"

namespace sdl {

namespace {

// A whole scale this much of the filled height (in 100ths) or more is kept.
constexpr int kWholeEnough = 85;

SDL_Rect centred(int width, int height, int w, int h) { return {(width - w) / 2, (height - h) / 2, w, h}; }

SDL_Rect filled(int width, int height) {
    // Compares the proportions by cross-multiplying, without rounding: 1920x1080 is wider than 4:3
    // and gives 1440x1080.
    if (width * device::kHeight >= height * device::kWidth)
        return centred(width, height, height * device::kWidth / device::kHeight, height);
    return centred(width, height, width, width * device::kHeight / device::kWidth);
}

}  // namespace

int whole_scale(int width, int height) {
    return std::max(1, std::min(width / device::kWidth, height / device::kHeight));
}

SDL_Rect picture_rect(int width, int height, prefs::Look look) {
    const SDL_Rect fill = filled(width, height);
    if (width < device::kWidth || height < device::kHeight || look == prefs::Look::fill) return fill;
    const int scale = whole_scale(width, height);
    // At 1920x1080 scale 2 is 960 high, and 96000 >= 1080 * 85, so it is kept; at 1600x1200, 96000
    // < 102000, so the picture is filled.
    const bool enough = scale >= 2 && device::kHeight * scale * 100 >= fill.h * kWholeEnough;
    if (look == prefs::Look::automatic && !enough) return fill;
    return centred(width, height, device::kWidth * scale, device::kHeight * scale);
}

bool is_whole_scale(const SDL_Rect& picture) {
    const int scale = picture.w / device::kWidth;
    return scale >= 1 && picture.w == device::kWidth * scale && picture.h == device::kHeight * scale;
}

}  // namespace sdl
