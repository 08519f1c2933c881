// Hershey .jhf fonts: one line per character from 32 upward. Columns 0-4
// hold a glyph number, 5-7 the count of coordinate pairs that follow; each
// coordinate is its character's code minus 'R', y growing down. The first
// pair is the glyph's left and right bound, the rest its strokes, " R"
// lifting the pen.
#include "platform/device/stroke_font.h"

#include <algorithm>
#include <climits>
#include <new>
#include <string_view>

#include "platform/device/device.h"
#include "platform/io/small_file.h"

namespace device {
namespace {

using Glyph = StrokeFont::Glyph;
using Point = StrokeFont::Point;

// The gothic font is about ten kilobytes; a much larger file is not a font.
constexpr std::size_t kMaxFileSize = 256 * 1024;
constexpr int kFirstChar = 32;
constexpr std::size_t kMinGlyphs = 95;  // the printable characters, 32 to 126
constexpr std::size_t kMaxGlyphs = 256 - kFirstChar;

// A fixed-width column: spaces, then at least one digit.
bool column_number(std::string_view field, int& value) {
    std::size_t i = field.find_first_not_of(' ');
    if (i == std::string_view::npos) return false;
    value = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9') return false;
        value = value * 10 + (field[i] - '0');
    }
    return true;
}

bool coordinate(char c, int& value) {
    if (c <= ' ' || c > '~') return false;
    value = c - 'R';
    return true;
}

bool parse_glyph(std::string_view line, Glyph& glyph) {
    int number, pairs;
    if (line.size() < 8 || !column_number(line.substr(0, 5), number) || !column_number(line.substr(5, 3), pairs))
        return false;
    const std::string_view data = line.substr(8);
    if (pairs < 1 || data.size() != 2 * std::size_t(pairs)) return false;
    if (!coordinate(data[0], glyph.left) || !coordinate(data[1], glyph.right) || glyph.left > glyph.right) return false;
    bool pen_up = true;
    for (std::size_t i = 2; i < data.size(); i += 2) {
        if (data[i] == ' ' && data[i + 1] == 'R') {
            pen_up = true;
            continue;
        }
        Point p;
        if (!coordinate(data[i], p.x) || !coordinate(data[i + 1], p.y)) return false;
        if (pen_up) glyph.strokes.emplace_back();
        glyph.strokes.back().push_back(p);
        pen_up = false;
    }
    return true;
}

// One glyph per line; empty lines may only close the file.
bool parse_font(std::string_view data, StrokeFont& font) {
    bool ended = false;
    while (!data.empty()) {
        std::size_t end = data.find('\n');
        std::string_view line = data.substr(0, end);
        data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) {
            ended = true;
            continue;
        }
        if (ended || font.glyphs.size() == kMaxGlyphs) return false;
        if (!parse_glyph(line, font.glyphs.emplace_back())) return false;
    }
    return font.glyphs.size() >= kMinGlyphs;
}

// The rows between the highest and the lowest point of any glyph.
void measure(StrokeFont& font) {
    font.top = INT_MAX;
    font.bottom = INT_MIN;
    for (const Glyph& glyph : font.glyphs)
        for (const auto& stroke : glyph.strokes)
            for (const Point& p : stroke) {
                font.top = std::min(font.top, p.y);
                font.bottom = std::max(font.bottom, p.y);
            }
    if (font.top > font.bottom) font.top = font.bottom = 0;
}

// The classic stroked-font scale by character size 1 to 10.
struct Scale {
    int num, den;
};
constexpr Scale kScales[10] = {{3, 5}, {2, 3}, {3, 4}, {1, 1}, {4, 3}, {5, 3}, {2, 1}, {5, 2}, {3, 1}, {4, 1}};

Scale scale_for(int charsize) { return kScales[std::clamp(charsize, 1, 10) - 1]; }

// Font units to whole pixels, rounded down.
int to_pixels(int units, Scale s) {
    const int scaled = units * s.num;
    return (scaled >= 0 ? scaled : scaled - s.den + 1) / s.den;
}

const Glyph* glyph_of(const StrokeFont& font, char c) {
    const int index = static_cast<unsigned char>(c) - kFirstChar;
    return index >= 0 && std::size_t(index) < font.glyphs.size() ? &font.glyphs[std::size_t(index)] : nullptr;
}

int advance(const Glyph& glyph, Scale s) { return to_pixels(glyph.right - glyph.left, s); }

}  // namespace

bool load_stroke_font(StrokeFont& font, const std::string& file) {
    font = StrokeFont{};
    try {
        std::string data;
        std::string why;
        return io::read_file(file, kMaxFileSize, data, why) && parse_stroke_font(font, data);
    } catch (const std::bad_alloc&) {
        font = StrokeFont{};
        return false;
    }
}

bool parse_stroke_font(StrokeFont& font, std::string_view data) {
    StrokeFont parsed;
    if (!parse_font(data, parsed)) return false;
    measure(parsed);
    parsed.loaded = true;
    font = std::move(parsed);
    return true;
}

int stroke_width(const StrokeFont& font, const char* text, int charsize) {
    const Scale s = scale_for(charsize);
    int width = 0;
    for (const char* p = text; *p; ++p)
        if (const Glyph* glyph = glyph_of(font, *p)) width += advance(*glyph, s);
    return width;
}

int stroke_height(const StrokeFont& font, int charsize) {
    return to_pixels(font.bottom - font.top, scale_for(charsize)) + 1;
}

void draw_stroke_text(State& d, int x, int y, const char* text, int charsize) {
    const Scale s = scale_for(charsize);
    for (const char* p = text; *p; ++p) {
        const Glyph* glyph = glyph_of(d.stroke, *p);
        if (!glyph) continue;
        for (const auto& stroke : glyph->strokes) {
            int px = 0, py = 0;
            for (std::size_t i = 0; i < stroke.size(); ++i) {
                const int qx = x + to_pixels(stroke[i].x - glyph->left, s);
                const int qy = y + to_pixels(stroke[i].y - d.stroke.top, s);
                device::draw_line(d, i ? px : qx, i ? py : qy, qx, qy);
                px = qx;
                py = qy;
            }
        }
        x += advance(*glyph, s);
    }
}

}  // namespace device
