/*
 * Draws the staged frame and lays out the message box, keeping palette, scaler and box between
 * presents. Each is remade only when what it was made for changes: pixel format, picture size or
 * text scale. `use_format` must run before `draw`, which uses the mapped palette.
 */
#include "platform/sdl/painter.h"

namespace sdl {

namespace {

constexpr int kDimmed = 111;  // of 255: the picture's brightness while paused

}  // namespace

bool Painter::use_format(const SDL_PixelFormat* format) {
    if (format->format == palette_format_) return false;
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t rgb = device::kPalette[i];
        // Dimming scales each channel, rounding down: 170 becomes 170 * 111 / 255 = 74.
        auto channel = [&](int shift) { return Uint8(int((rgb >> shift) & 0xFF) * (dimmed_ ? kDimmed : 255) / 255); };
        palette_[i] = SDL_MapRGB(format, channel(16), channel(8), channel(0));
    }
    palette_format_ = format->format;
    return true;
}

void Painter::set_dimmed(bool on) {
    dimmed_ = on;
    palette_format_ = SDL_PIXELFORMAT_UNKNOWN;  // mapped again, dimmed or not
}

device::Rect Painter::touched(const device::Rect& r, const SDL_Rect& picture) {
    if (is_whole_scale(picture)) {
        const int scale = picture.w / device::kWidth;
        return {r.x * scale, r.y * scale, r.w * scale, r.h * scale};
    }
    // Made at the first fractional size and again when the size changes.
    if (!sharp_ || sharp_->width() != picture.w || sharp_->height() != picture.h) sharp_.emplace(picture.w, picture.h);
    return sharp_->touched(r);
}

device::Rect Painter::draw(const device::Rect& r, const SDL_Rect& picture, std::uint8_t* origin, int pitch) {
    // Comes first because it also makes `sharp_` ready for the drawing below.
    const device::Rect area = touched(r, picture);
    if (is_whole_scale(picture))
        convert(frame_, r, palette_, picture.w / device::kWidth, origin, pitch);
    else
        sharp_->draw(frame_, palette_, area, origin, pitch);
    return area;
}

bool Painter::set_message(const std::string& text) {
    if (text == message_) return false;
    message_ = text;
    // `message_scale` never gives less than 1, so 0 can't match and the next layout draws the box.
    box_scale_ = 0;  // drawn anew
    return true;
}

SDL_Rect Painter::lay_out_message(const SDL_Rect& picture, int width, int height, const SDL_PixelFormat* format,
                                  bool& redrawn) {
    redrawn = false;
    if (message_.empty()) return {0, 0, 0, 0};
    const int scale = message_scale(picture, width, message_);
    // The format counts too, since the box's pixels hold colours already mapped to it.
    if (scale != box_scale_ || format->format != box_format_) {
        box_ = message_box(message_, scale, SDL_MapRGB(format, 0xFF, 0xFF, 0xFF), SDL_MapRGB(format, 0x00, 0x00, 0xAA));
        box_scale_ = scale;
        box_format_ = format->format;
        redrawn = true;
    }
    return message_place(picture, width, height, box_.w, box_.h);
}

// The unknown format makes the next layout redraw the box; the mapped palette stays.
void Painter::forget() {
    box_format_ = SDL_PIXELFORMAT_UNKNOWN;
    sharp_.reset();
}

}  // namespace sdl
