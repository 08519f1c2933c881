#include "platform/sdl/message.h"

#include <algorithm>
#include <utility>

namespace sdl {

namespace {

constexpr int kCell = 8;    // the font's glyphs, pixels each way
constexpr int kMargin = 4;  // around the text, in font pixels

using Line = std::vector<unsigned char>;

// The characters of UTF-8 `text`, one code each: ASCII as it is, a line
// break as '\n', anything else (each sequence once) as '?'.
Line codes(std::string_view text) {
    Line out;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;  // inside a sequence
        out.push_back(c == '\n' || (c >= 0x20 && c < 0x7F) ? c : '?');
    }
    return out;
}

// `text`'s lines as the box shows them: broken where it breaks, and before
// the last space that keeps a line to kMessageLine characters (a word
// longer than that is cut); at most kMessageLines.
std::vector<Line> lines_of(std::string_view text) {
    std::vector<Line> lines(1);
    for (unsigned char c : codes(text)) {
        if (c == '\n') {
            lines.emplace_back();
            continue;
        }
        if (lines.back().size() == std::size_t(kMessageLine)) {
            Line& full = lines.back();
            const auto space = c == ' ' ? full.rend() : std::find(full.rbegin(), full.rend(), ' ');
            Line next = space == full.rend() ? Line() : Line(space.base(), full.end());
            if (space != full.rend()) full.erase(space.base() - 1, full.end());
            lines.push_back(std::move(next));
            if (c == ' ') continue;
        }
        lines.back().push_back(c);
    }
    if (lines.size() > std::size_t(kMessageLines)) {
        lines.resize(std::size_t(kMessageLines));
        lines.back() = {'.', '.', '.'};
    }
    return lines;
}

std::size_t longest(const std::vector<Line>& lines) {
    std::size_t most = 0;
    for (const Line& line : lines) most = std::max(most, line.size());
    return most;
}

}  // namespace

MessageBox message_box(std::string_view text, int scale, std::uint32_t ink, std::uint32_t paper, Glyphs glyphs) {
    const std::vector<Line> lines = lines_of(text);
    scale = std::max(scale, 1);
    MessageBox box;
    box.w = (int(longest(lines)) * kCell + 2 * kMargin) * scale;
    box.h = (int(lines.size()) * kCell + 2 * kMargin) * scale;
    box.pixels.assign(std::size_t(box.w) * box.h, paper);
    for (std::size_t row = 0; row < lines.size(); ++row)
        for (std::size_t i = 0; i < lines[row].size(); ++i) {
            const std::uint8_t* rows = glyphs ? glyphs(lines[row][i]) : nullptr;
            if (!rows) continue;
            for (int y = 0; y < kCell * scale; ++y) {
                const std::uint8_t bits = rows[y / scale];
                std::uint32_t* out = &box.pixels[std::size_t((kMargin + int(row) * kCell) * scale + y) * box.w +
                                                 (kMargin + int(i) * kCell) * scale];
                for (int x = 0; x < kCell * scale; ++x)
                    if (bits & (0x80 >> (x / scale))) out[x] = ink;
            }
        }
    return box;
}

int message_scale(const SDL_Rect& picture, int width, std::string_view text) {
    int scale = std::max(2, (picture.h + device::kHeight / 2) / device::kHeight);
    const int cells = int(longest(lines_of(text))) * kCell + 2 * kMargin;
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
