/*
 * Queues input until the game polls, and paints changed rectangles into a picture that lasts
 * between frames. Keystrokes and typed characters share one queue, so their order is kept. The
 * mutex guards that queue alone.
 */
#include "platform/libretro/screen.h"

#include <algorithm>
#include <utility>

namespace libretro {

void Screen::press(device::Keystroke k) {
    std::lock_guard lock(input_mutex_);
    pressed_.push_back({k, 0});
}

void Screen::type(char32_t code_point) {
    std::lock_guard lock(input_mutex_);
    pressed_.push_back({{0, 0}, code_point});
}

std::vector<Screen::Pressed> Screen::pending() const {
    std::lock_guard lock(input_mutex_);
    return pressed_;
}

void Screen::set_pending(std::vector<Pressed> pressed) {
    std::lock_guard lock(input_mutex_);
    pressed_ = std::move(pressed);
}

void Screen::poll(device::Input& input) {
    std::vector<Pressed> taken;
    {
        std::lock_guard lock(input_mutex_);
        // Emptied under the lock but delivered after it, so a handler that calls press() can't
        // deadlock on the non-recursive mutex.
        taken.swap(pressed_);
    }
    for (const Pressed& p : taken)
        if (p.typed)
            input.text(p.typed);
        else
            input.key(p.key.ascii, p.key.scan);
}

bool Screen::take_fresh() { return std::exchange(fresh_, false); }

void Screen::frame(const std::uint8_t* pixels, std::span<const device::Rect> changed) {
    for (const device::Rect& r : changed) {
        // A rectangle wholly outside draws nothing: x = -5, w = 3 gives x0 = 0, x1 = -2.
        const int x0 = std::max(r.x, 0), x1 = std::min(r.x + r.w, device::kWidth);
        for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, device::kHeight); ++y)
            for (int x = x0; x < x1; ++x) {
                const std::size_t at = std::size_t(y) * device::kWidth + std::size_t(x);
                picture_[at] = device::kPalette[pixels[at] & 15];
            }
    }
    // Set even when `changed` is empty.
    fresh_ = true;
}

void Screen::show_all(const std::uint8_t* pixels) {
    const device::Rect all{0, 0, device::kWidth, device::kHeight};
    frame(pixels, {&all, 1});
}

std::string Screen::take_text() { return std::exchange(text_, {}); }

}  // namespace libretro
