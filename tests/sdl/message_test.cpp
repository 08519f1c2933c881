/*
 * Checks the box that shows a message: its pixels, line breaks, scale and place. A stub font draws
 * each character's code as bits, so read_code turns a drawn cell back into a number and read_lines
 * turns a whole box back into strings to compare. Scale and place are worked out from rectangles
 * and text, so these tests open no window.
 */
#include "platform/sdl/message.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kInk = 0xFFFFFF, kPaper = 0x0000AA;

// A font whose every glyph is its code's bits in the top row only.
const std::uint8_t* code_in_top_row(unsigned char code) {
    // Static, so the returned pointer outlives the call and rows 1 to 7 of each glyph start at
    // zero and stay blank.
    static std::uint8_t glyphs[256][8];
    glyphs[code][0] = code;
    return glyphs[code];
}

// The top row of character `i`'s cell in line `row`, read back as a code.
unsigned read_code(const sdl::MessageBox& box, int i, int scale, int row = 0) {
    unsigned code = 0;
    const int top = (4 + 8 * row) * scale, left = (4 + 8 * i) * scale;
    // Takes one pixel from each scaled font pixel, the leftmost as the high bit: 'A' is 65,
    // 01000001, so ink at x = 1 and x = 7.
    for (int x = 0; x < 8; ++x) code = code << 1 | (box.pixels[std::size_t(top) * box.w + left + x * scale] == kInk);
    return code;
}

TEST(Message, DrawsTheTextInTheFontOnItsBox) {
    for (int scale : {1, 2, 3}) {
        SCOPED_TRACE(scale);
        const sdl::MessageBox box = sdl::message_box("Ab ~", scale, kInk, kPaper, code_in_top_row);
        EXPECT_EQ(box.w, (4 * 8 + 8) * scale);
        EXPECT_EQ(box.h, 16 * scale);
        ASSERT_EQ(box.pixels.size(), std::size_t(box.w) * box.h);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(read_code(box, i, scale), unsigned("Ab ~"[i]));
        EXPECT_EQ(box.pixels[0], kPaper) << "the margin";
        EXPECT_EQ(box.pixels[std::size_t(5 * scale) * box.w + 5 * scale], kPaper) << "below the top rows";
    }
}

TEST(Message, ShowsWhatIsNotAsciiAsAQuestionMark) {
    const sdl::MessageBox box = sdl::message_box("é\t1", 1, kInk, kPaper, code_in_top_row);
    EXPECT_EQ(box.w, 3 * 8 + 8) << "one cell for each character, not each byte";
    EXPECT_EQ(read_code(box, 0, 1), unsigned('?'));
    EXPECT_EQ(read_code(box, 1, 1), unsigned('?'));
    EXPECT_EQ(read_code(box, 2, 1), unsigned('1'));
    const sdl::MessageBox blank = sdl::message_box("x", 1, kInk, kPaper, nullptr);
    EXPECT_EQ(read_code(blank, 0, 1), 0u) << "without a font, a box with no text";
}

// The box's lines, read back: each as long as the box is wide, in cells.
std::vector<std::string> read_lines(const sdl::MessageBox& box) {
    std::vector<std::string> lines;
    for (int row = 0; row < (box.h - 8) / 8; ++row) {
        std::string line;
        for (int i = 0; i < (box.w - 8) / 8; ++i) line += char(read_code(box, i, 1, row));
        // Cells past a short line's end read as 0 and are trimmed; on a blank line npos + 1 wraps
        // to 0, giving an empty string.
        lines.push_back(line.substr(0, line.find_last_not_of('\0') + 1));
    }
    return lines;
}

TEST(Message, BreaksLongTextIntoLinesAtItsSpaces) {
    const std::string sixty(60, 'x');
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } const cases[] = {
        {"a\nbc", {"a", "bc"}},
        {sixty + " yz", {sixty, "yz"}},
        {"line 7: " + std::string(50, 'e') + " is refused", {"line 7: " + std::string(50, 'e'), "is refused"}},
        {sixty + "yz", {sixty, "yz"}},  // a word too long for a line is cut
        {"1\n2\n3\n4\n5\n6\n7\n8\n9", {"1", "2", "3", "4", "5", "6", "7", "..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const sdl::MessageBox box = sdl::message_box(c.text, 1, kInk, kPaper, code_in_top_row);
        EXPECT_EQ(read_lines(box), c.lines);
    }
    // Broken in two, the text needs 60 * 8 + 8 = 488 pixels, 976 at scale 2 and 1464 at scale 3,
    // too wide for 1280.
    EXPECT_EQ(sdl::message_scale({0, 0, 1280, 960}, 1280, sixty + " " + sixty), 2) << "the longest line fits";
}

TEST(Message, GrowsWithThePictureAndStaysInTheWindow) {
    const std::string name = "saved tarvune-20261225-230000.png";  // 33 characters
    EXPECT_EQ(sdl::message_scale({0, 0, 640, 480}, 640, "sound off"), 2) << "16 pixels tall at least";
    EXPECT_EQ(sdl::message_scale({171, 0, 1024, 768}, 1366, name), 2);
    EXPECT_EQ(sdl::message_scale({0, 0, 1920, 1440}, 1920, name), 3);
    // 45 characters need 368 pixels; doubled, 736 would overrun the 640 of the window.
    EXPECT_EQ(sdl::message_scale({0, 0, 640, 480}, 640, std::string(45, 'x')), 1) << "narrower where it must be";
    const SDL_Rect picture{171, 0, 1024, 768};
    // Centred on the picture, not the window: x is 171 + 412 = 583, and y is 768 - 16 - 32 = 720.
    const SDL_Rect at = sdl::message_place(picture, 1366, 768, 200, 32);
    EXPECT_EQ(at.x, 171 + (1024 - 200) / 2);
    EXPECT_EQ(at.y + at.h, 768 - 16) << "half its height above the picture's bottom";
    const SDL_Rect wide = sdl::message_place({0, 0, 640, 480}, 640, 480, 900, 32);
    EXPECT_EQ(wide.x, 0);
    EXPECT_EQ(wide.w, 640) << "cut to the window";
}

}  // namespace
