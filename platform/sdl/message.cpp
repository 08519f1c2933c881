/*
 * Builds a message as a pixel box and works out its scale and place. message_scale() and
 * message_box() both count characters through codes() and add the same margin, so the width
 * checked against the window is the width drawn.
 */
#include "platform/sdl/message.h"

#include <algorithm>

namespace sdl {

namespace {

constexpr int kCell = 8;    // the font's glyphs, pixels each way
constexpr int kMargin = 4;  // around the text, in font pixels

// The characters of UTF-8 `text`, one code each: ASCII as it is, anything
// else (each sequence once) as '?'.
std::vector<unsigned char> codes(std::string_view text) {
    std::vector<unsigned char> out;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;  // inside a sequence
        out.push_back(c >= 0x20 && c < 0x7F ? c : '?');
    }
    return out;
}

}  // namespace

MessageBox message_box(std::string_view text, int scale, std::uint32_t ink, std::uint32_t paper, Glyphs glyphs) {
    const std::vector<unsigned char> line = codes(text);
    scale = std::max(scale, 1);
    MessageBox box;
    // "sound off" has 9 characters: at scale 2 the box is (72 + 8) * 2 = 160 wide and 32 high.
    box.w = (int(line.size()) * kCell + 2 * kMargin) * scale;
    box.h = (kCell + 2 * kMargin) * scale;
    box.pixels.assign(std::size_t(box.w) * box.h, paper);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const std::uint8_t* rows = glyphs ? glyphs(line[i]) : nullptr;
        if (!rows) continue;
        for (int y = 0; y < kCell * scale; ++y) {
            // Dividing by the scale repeats each font row and bit; 0x80 is the leftmost pixel.
            const std::uint8_t bits = rows[y / scale];
            std::uint32_t* out =
                &box.pixels[std::size_t(kMargin * scale + y) * box.w + (kMargin + int(i) * kCell) * scale];
            for (int x = 0; x < kCell * scale; ++x)
                if (bits & (0x80 >> (x / scale))) out[x] = ink;
        }
    }
    return box;
}

int message_scale(const SDL_Rect& picture, int width, std::string_view text) {
    // Rounds to the nearest multiple: a picture 1080 high gives 2, one 1200 high gives 3.
    int scale = std::max(2, (picture.h + device::kHeight / 2) / device::kHeight);
    const int cells = int(codes(text).size()) * kCell + 2 * kMargin;
    while (scale > 1 && cells * scale > width) --scale;
    return scale;
}

SDL_Rect message_place(const SDL_Rect& picture, int width, int height, int w, int h) {
    // The inner max keeps the upper bound from falling below 0 for a box wider than the window, as
    // std::clamp requires ordered bounds.
    const int x = std::clamp(picture.x + (picture.w - w) / 2, 0, std::max(0, width - w));
    const int y = std::clamp(picture.y + picture.h - h - h / 2, 0, std::max(0, height - h));
    return {x, y, std::min(w, width), std::min(h, height)};
}

}  // namespace sdl
