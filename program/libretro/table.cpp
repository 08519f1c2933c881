/*
 * Lists the best ten as text and draws such text into the picture's pixels. Drawing splits the
 * text into lines, blackens a box just large enough for them and the margins, then sets the
 * glyphs' white pixels on it; lines and characters that do not fit are left out.
 */
#include "program/libretro/table.h"

#include <algorithm>
#include <vector>

#include "platform/backend.h"
#include "program/scores/score_folder.h"
#include "program/scores/scores.h"

namespace libretro {

std::string best_ten(const std::string& folder) {
    scores::Folder store(folder);
    std::vector<std::string> problems;
    const auto table = scores::judge(store, problems);
    if (!table) return "The best ten cannot be read: " + (problems.empty() ? std::string() : problems.front());
    return table->empty() ? std::string() : "The best ten:\n" + scores::listing(*table);
}

namespace {

constexpr int kLine = 10, kMargin = 8;

// Writes only the lit pixels, the highest bit leftmost: a row of 0x81 lights x and x + 7. It
// checks no bounds itself; the limits in draw_table() keep it inside the picture.
void draw_char(std::uint32_t* picture, int x, int y, unsigned char c) {
    const std::uint8_t* rows = device::glyph(c);
    if (!rows) return;
    for (int r = 0; r < 8; ++r)
        for (int b = 0; b < 8; ++b)
            if (rows[r] & (0x80 >> b)) picture[std::size_t(y + r) * device::kWidth + std::size_t(x + b)] = 0xFFFFFF;
}

}  // namespace

void draw_table(std::uint32_t* picture, const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text)
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    const int rows = std::min<int>(int(lines.size()), (device::kHeight - 2 * kMargin) / kLine);
    std::size_t width = 0;
    for (const std::string& l : lines) width = std::max(width, l.size());
    // A longest line of 20 characters gives 20 * 8 + 16 = 176 pixels, cut to the picture's width.
    const int w = std::min<int>(int(width) * 8 + 2 * kMargin, device::kWidth);
    for (int y = 0; y < rows * kLine + 2 * kMargin; ++y) std::fill_n(picture + std::size_t(y) * device::kWidth, w, 0u);
    for (int r = 0; r < rows; ++r)
        for (std::size_t i = 0; i < lines[std::size_t(r)].size() && kMargin + int(i + 1) * 8 <= device::kWidth; ++i)
            draw_char(picture, kMargin + int(i) * 8, kMargin + r * kLine, std::uint8_t(lines[std::size_t(r)][i]));
}

}  // namespace libretro
