// Text in the 8x8 bitmap font and in the stroked font; font 4 falls back to
// the bitmap font at size 1 when the stroked font did not load.
#include <cstring>

#include "platform/device/device.h"
#include "platform/graphics.h"

using device::State;

namespace {

bool stroked(const State& d) { return d.font == GOTHIC_FONT && d.stroke.loaded; }

// Sizes 0 and 1 are both the unmagnified 8x8 cell.
int bitmap_scale(const State& d) {
    if (d.font != DEFAULT_FONT) return 1;
    return d.charsize < 1 ? 1 : d.charsize;
}

void draw_glyph(State& d, int x, int y, unsigned char code, int scale) {
    const auto& glyph = d.bitmap.glyphs[code];
    device::touch(d, x, y, x + 8 * scale - 1, y + 8 * scale - 1);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            if (glyph[row] & (0x80 >> col))
                for (int sy = 0; sy < scale; ++sy)
                    for (int sx = 0; sx < scale; ++sx) device::plot(d, x + col * scale + sx, y + row * scale + sy);
}

void draw_bitmap_text(State& d, int x, int y, const char* text, int scale) {
    for (const char* p = text; *p; ++p, x += 8 * scale) draw_glyph(d, x, y, static_cast<unsigned char>(*p), scale);
}

}  // namespace

void settextstyle(int font, int /*direction*/, int charsize) {
    State& d = device::use();
    d.font = font;
    d.charsize = charsize;
}

void outtextxy(int x, int y, const char* textstring) {
    State& d = device::use();
    if (stroked(d))
        device::draw_stroke_text(d, x, y, textstring, d.charsize);
    else
        draw_bitmap_text(d, x, y, textstring, bitmap_scale(d));
}

int textwidth(const char* textstring) {
    State& d = device::use();
    if (stroked(d)) return device::stroke_width(d.stroke, textstring, d.charsize);
    return int(std::strlen(textstring)) * 8 * bitmap_scale(d);
}

int textheight(const char* /*textstring*/) {
    State& d = device::use();
    if (stroked(d)) return device::stroke_height(d.stroke, d.charsize);
    return 8 * bitmap_scale(d);
}

namespace device {

// Opaque white cells from the top-left, line after line, as the BIOS writes.
void teletype(State& d, const std::string& text) {
    const int saved = d.color;
    for (char c : text) {
        if (c == '\n' || d.teletype_x + 8 > kWidth) {
            d.teletype_x = 0;
            d.teletype_y = (d.teletype_y + 8) % kHeight;
        }
        if (c == '\n') continue;
        if (c == '\r') {
            d.teletype_x = 0;
            continue;
        }
        d.color = BLACK;
        draw_glyph(d, d.teletype_x, d.teletype_y, 219, 1);
        d.color = WHITE;
        draw_glyph(d, d.teletype_x, d.teletype_y, static_cast<unsigned char>(c), 1);
        d.teletype_x += 8;
    }
    d.color = saved;
}

}  // namespace device
