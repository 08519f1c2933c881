// Capture and copy of screen rectangles. An image is its width and height
// followed by one colour index per pixel, row by row.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/device/device.h"
#include "platform/graphics.h"

using device::State;

namespace {

struct ImageHeader {
    std::int32_t width;
    std::int32_t height;
};

// A loop that puts images frame after frame comes back to the image it began
// the frame with: that is where one frame ends and the next begins. Images
// are captured before their animation, so a capture starts a new one: an
// image left over from an earlier animation never marks a frame.
void pace_animation(State& d, const void* image) {
    if (d.frame_first_image == nullptr) {
        d.frame_first_image = image;
        d.frame_other_images = false;
    } else if (image != d.frame_first_image) {
        d.frame_other_images = true;
    } else if (d.frame_other_images) {
        const device::Damage changed = d.damage.take();
        d.backend->frame_paced(d.fb.data(), changed.rects());
        d.backend->poll(d);
        device::check_quit(d);
        d.frame_other_images = false;
    }
}

}  // namespace

unsigned imagesize(int left, int top, int right, int bottom) {
    device::use();
    unsigned w = unsigned(std::abs(right - left) + 1), h = unsigned(std::abs(bottom - top) + 1);
    return unsigned(sizeof(ImageHeader)) + w * h;
}

void getimage(int left, int top, int right, int bottom, void* bitmap) {
    State& d = device::use();
    d.frame_first_image = nullptr;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    ImageHeader header{right - left + 1, bottom - top + 1};
    std::memcpy(bitmap, &header, sizeof header);
    auto* out = static_cast<std::uint8_t*>(bitmap) + sizeof header;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            *out++ = (x >= 0 && y >= 0 && x < device::kWidth && y < device::kHeight) ? d.fb[y * device::kWidth + x] : 0;
}

void putimage(int left, int top, const void* bitmap, int op) {
    State& d = device::use();
    if (d.open) pace_animation(d, bitmap);
    ImageHeader header;
    std::memcpy(&header, bitmap, sizeof header);
    // Nothing unless the image lies within the screen's columns and starts
    // on or below its top row; rows past the bottom are cut off.
    if (op != COPY_PUT || left < 0 || left + header.width - 1 > getmaxx() || top < 0) return;
    const auto* in = static_cast<const std::uint8_t*>(bitmap) + sizeof header;
    const int rows = std::min(header.height, device::kHeight - top);
    for (int y = 0; y < rows; ++y)
        std::memcpy(&d.fb[(top + y) * device::kWidth + left], in + y * header.width, header.width);
    if (rows > 0) d.damage.add(left, top, left + header.width - 1, top + rows - 1);
}
