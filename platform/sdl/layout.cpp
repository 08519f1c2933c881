#include "platform/sdl/layout.h"

#include <algorithm>

#include "platform/backend.h"

namespace sdl {

namespace {

SDL_Rect centred(int width, int height, int w, int h) { return {(width - w) / 2, (height - h) / 2, w, h}; }

}  // namespace

int whole_scale(int width, int height) {
    return std::max(1, std::min(width / device::kWidth, height / device::kHeight));
}

SDL_Rect picture_rect(int width, int height, bool stretch) {
    const bool fits = width >= device::kWidth && height >= device::kHeight;
    if (fits && !stretch) {
        const int scale = whole_scale(width, height);
        return centred(width, height, device::kWidth * scale, device::kHeight * scale);
    }
    if (width * device::kHeight >= height * device::kWidth)
        return centred(width, height, height * device::kWidth / device::kHeight, height);
    return centred(width, height, width, width * device::kHeight / device::kWidth);
}

}  // namespace sdl
