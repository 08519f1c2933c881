// The stroked gothic font (font 4): Hershey glyphs drawn as one-pixel strokes.
#pragma once

#include "platform/device/layer.h"

#include <string>
#include <string_view>
#include <vector>

namespace device {

struct State;

struct StrokeFont {
    struct Point {
        int x, y;
    };
    struct Glyph {
        int left = 0, right = 0;                  // the advance runs from left to right
        std::vector<std::vector<Point>> strokes;  // each a polyline drawn pen down
    };
    std::vector<Glyph> glyphs;  // for the characters from 32 upward
    int top = 0, bottom = 0;    // rows reached by any glyph
    bool loaded = false;
};

// Loads a Hershey .jhf file. Any malformed file is a clean failure that
// leaves the font unloaded.
bool load_stroke_font(StrokeFont& font, const std::string& file);
// The same from the file's bytes; `font` is left as it was on failure.
bool parse_stroke_font(StrokeFont& font, std::string_view data);

// Sizes follow the classic stroked-font table; sizes outside 1 to 10 are
// taken as the nearest of them.
int stroke_width(const StrokeFont& font, const char* text, int charsize);
int stroke_height(const StrokeFont& font, int charsize);
// The text's top-left corner at (x, y), in the current colour.
void draw_stroke_text(State& d, int x, int y, const char* text, int charsize);

}  // namespace device
