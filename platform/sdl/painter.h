// The picture as every way of presenting draws it: the frame last staged in
// the palette of the pixel format drawn in (dimmed while paused), at a whole
// scale or filled with sharp edges, and the backend's message over it.
#pragma once

#include "platform/backend_layer.h"

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/picture/convert.h"
#include "platform/picture/sharp_scale.h"
#include "platform/sdl/layout.h"
#include "platform/sdl/message.h"

namespace sdl {

// The whole screen, as a rectangle to draw.
inline constexpr device::Rect kWholeScreen{0, 0, device::kWidth, device::kHeight};

class Painter {
public:
    // Draws from `frame`, the screen's colour indices, kept by its owner.
    explicit Painter(const std::uint8_t* frame) : frame_(frame) {}

    // Maps the palette into `format`; true when it was mapped anew, so that
    // everything must be drawn again.
    bool use_format(const SDL_PixelFormat* format);
    // The palette's colour 0 in the format last used: the letterbox's black.
    std::uint32_t background() const { return palette_[0]; }
    // Dims the picture (or not) from the next use_format on.
    void set_dimmed(bool on);
    bool dimmed() const { return dimmed_; }

    // The area of `picture`, in its pixels, that drawing the screen's
    // rectangle `r` touches.
    device::Rect touched(const device::Rect& r, const SDL_Rect& picture);
    // Draws the screen's rectangle `r` at `picture` into `origin` (the
    // picture's top-left pixel, `pitch` bytes a row); returns touched(r).
    device::Rect draw(const device::Rect& r, const SDL_Rect& picture, std::uint8_t* origin, int pitch);

    // Shows `text` over the picture from the next present on (empty: none);
    // false when it is already shown.
    bool set_message(const std::string& text);
    const std::string& message() const { return message_; }
    // Where the message's box goes over `picture` in a window of `width` x
    // `height` (empty without a message), drawn in `format`; `redrawn` says
    // whether box() is new since the last call.
    SDL_Rect lay_out_message(const SDL_Rect& picture, int width, int height, const SDL_PixelFormat* format,
                             bool& redrawn);
    const MessageBox& box() const { return box_; }

    // Lets go of what was made for the last window's sizes and formats.
    void forget();

private:
    const std::uint8_t* frame_;
    Palette palette_{};
    Uint32 palette_format_ = SDL_PIXELFORMAT_UNKNOWN;
    bool dimmed_ = false;
    std::optional<SharpScale> sharp_;  // for the picture's size, when it is no whole scale
    std::string message_;
    MessageBox box_;  // message_ drawn, for box_scale_ and box_format_
    int box_scale_ = 0;
    Uint32 box_format_ = SDL_PIXELFORMAT_UNKNOWN;
};

}  // namespace sdl
