// The backend's own messages ("sound off", a screenshot's name): a small box
// drawn over the shown picture, never into the game's framebuffer.
#pragma once

#include "platform/backend_layer.h"

#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/backend.h"

namespace sdl {

// The 8x8 glyph of a code page 437 code, or nullptr for none.
using Glyphs = const std::uint8_t* (*)(unsigned char code);

inline constexpr int kMessageLine = 60;  // characters
inline constexpr int kMessageLines = 8;

struct MessageBox {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;  // w*h, row by row
};

// `text` in the 8x8 font, each font pixel `scale` pixels each way, `ink` on
// `paper` with a margin of half a character all round. A line break starts
// a new line, and a line longer than kMessageLine characters goes on in
// the next at its last space before; past kMessageLines lines the last
// says "...". Printable ASCII is drawn as it is, anything else as '?';
// without glyphs the box is blank.
MessageBox message_box(std::string_view text, int scale, std::uint32_t ink, std::uint32_t paper,
                       Glyphs glyphs = device::glyph);

// The scale of `text` over `picture` in a window `width` wide: text at least
// 16 pixels tall (the game's own 8 doubled), growing with the picture, and
// its longest line no wider than the window where a smaller scale fits.
int message_scale(const SDL_Rect& picture, int width, std::string_view text);

// Where a box of `w` x `h` goes: centred on the picture, a character's height
// above its bottom edge, kept inside a window of `width` x `height`.
SDL_Rect message_place(const SDL_Rect& picture, int width, int height, int w, int h);

}  // namespace sdl
