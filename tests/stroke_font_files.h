// Hand-made Hershey font files for tests.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace jhf {

using Stroke = std::vector<std::pair<int, int>>;

inline char code(int units) { return char('R' + units); }

// One glyph line: bounds, then the strokes with the pen lifted between them.
inline std::string glyph(int left, int right, const std::vector<Stroke>& strokes = {}) {
    std::string pairs = {code(left), code(right)};
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        if (i) pairs += " R";
        for (auto [x, y] : strokes[i]) pairs += {code(x), code(y)};
    }
    std::string count = std::to_string(pairs.size() / 2);
    return "12345" + std::string(3 - count.size(), ' ') + count + pairs;
}

// The printable characters 32 to 126, each ten units wide and blank unless given.
inline std::string font(const std::map<char, std::string>& glyphs) {
    std::string file;
    for (int c = 32; c < 127; ++c) {
        auto it = glyphs.find(char(c));
        file += (it == glyphs.end() ? glyph(-5, 5) : it->second) + "\n";
    }
    return file;
}

}  // namespace jhf
