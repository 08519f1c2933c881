/*
 * Checks which 8x8 glyph a character code gets, by drawing text and reading the pixels back as
 * rows of bits. Fonts come from console font files or from small PSF images built in memory and
 * saved in a temporary folder. A test names its font in device::config() before the graphics
 * start, and calls restart() before starting again with another. The grid helpers lay the whole
 * code page out on one screen, so that two fonts can be compared code by code.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "tests/harness.h"

namespace {

using Rows = std::array<unsigned char, 8>;

class BitmapFont : public Headless {
protected:
    // The answer leaves the run through `ok`, which stays false if the lambda never gets as far as
    // graphresult().
    bool starts(const std::string& font) {
        device::config().bitmap_fonts = {font};
        bool ok = false;
        run([&] {
            int driver = DETECT, mode;
            initgraph(&driver, &mode, "");
            ok = graphresult() == grOk;
            return 0;
        });
        return ok;
    }
    // Every code's glyph, drawn in the font configured.
    std::array<Rows, 256> grid_cells();
    // The 8x8 cell at (x, y) as rows of bits, leftmost pixel in the top bit.
    Rows cell(int x, int y) const {
        // The rows must start at zero, as bits are only ever added. A row lit at both ends gives
        // 0x80 | 0x01 = 0x81, whatever the colours, since anything but BLACK counts.
        Rows rows{};
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (px(x + c, y + r) != BLACK) rows[r] |= 0x80 >> c;
        return rows;
    }
};

// A PSF version 1 header (two magic bytes, mode, glyph height 8) followed by solid glyphs. The
// mode does not set the length, so a test can ask for 2047 bytes, one short of the 256 * 8 that
// mode 0 needs.
std::string psf(unsigned char mode, std::size_t glyph_bytes) {
    std::string s = {'\x36', '\x04', char(mode), '\x08'};
    return s + std::string(glyph_bytes, '\xFF');
}

struct FontGlyph {
    Rows rows;
    std::vector<char16_t> code_points;
};

// A 256-glyph PSF font with a Unicode table; glyphs past `glyphs` are blank
// and stand for nothing.
std::string psf_with_table(std::initializer_list<FontGlyph> glyphs) {
    // Only the header is taken here. The table is gathered apart because it follows the last
    // bitmap.
    std::string s = psf(2, 0);
    std::string table;
    for (const FontGlyph& g : glyphs) {
        s.append(g.rows.begin(), g.rows.end());
        // Code points go low byte first: 0x25AE becomes AE 25. FF FF then closes the glyph's list.
        for (char16_t u : g.code_points) table += {char(u & 0xFF), char(u >> 8)};
        table += "\xFF\xFF";
    }
    // Four glyphs leave 252 * 8 = 2016 zero bytes to add. More than 256 would wrap the
    // subtraction.
    s.append((256 - glyphs.size()) * 8, '\0');
    // Blank glyphs need their terminators too, because the table is matched to the glyphs by
    // position.
    for (std::size_t i = glyphs.size(); i < 256; ++i) table += "\xFF\xFF";
    return s + table;
}

std::string one_char(int code) { return std::string(1, char(code)); }

// All 256 codes in a 16 by 16 grid: code c at (kGridX + 24 * (c % 16), kGridY + 24 * (c / 16)).
constexpr int kGridX = 128, kGridY = 48;
// Code 0xDB, or 219, is in column 11 of row 13, so its cell starts at (392, 360).
int grid_x(int code) { return kGridX + 24 * (code % 16); }
int grid_y(int code) { return kGridY + 24 * (code / 16); }

// The hexadecimal labels sit 16 pixels outside the grid, so no cell read back includes them.
void draw_grid() {
    const char* hex = "0123456789ABCDEF";
    setcolor(LIGHTCYAN);
    for (int i = 0; i < 16; ++i) {
        outtextxy(grid_x(i), kGridY - 16, one_char(hex[i]).c_str());
        outtextxy(kGridX - 16, grid_y(16 * i), one_char(hex[i]).c_str());
    }
    setcolor(WHITE);
    // Code 0 would end the C string at once, so it is not drawn and its cell stays blank.
    for (int code = 1; code < 256; ++code) outtextxy(grid_x(code), grid_y(code), one_char(code).c_str());
}

std::array<Rows, 256> BitmapFont::grid_cells() {
    scene(draw_grid);
    std::array<Rows, 256> cells;
    for (int code = 0; code < 256; ++code) cells[code] = cell(grid_x(code), grid_y(code));
    return cells;
}

TEST_F(BitmapFont, BothConsoleFontsGiveTheCodePage) {
    for (const char* file : {"/usr/share/consolefonts/Uni2-VGA8.psf.gz", "/usr/share/consolefonts/Lat15-VGA8.psf.gz"}) {
        restart();
        device::config().bitmap_fonts = {file};
        scene([&] {
            setcolor(WHITE);
            outtextxy(0, 100, "\xDB");
            outtextxy(8, 100, "\xA0");  // á
            outtextxy(16, 100, "A");
        });
        SCOPED_TRACE(file);
        // The full block lights 8 * 8 = 64 pixels. The letters only need enough pixels to be more
        // than a blank, as their shapes may differ between the fonts.
        EXPECT_EQ(count(WHITE, 0, 100, 7, 107), 64);
        EXPECT_GT(count(WHITE, 8, 100, 15, 107), 8);
        EXPECT_GT(count(WHITE, 16, 100, 23, 107), 8);
        EXPECT_EQ(count(WHITE, 24, 90, 639, 120), 0);
    }
}

TEST_F(BitmapFont, MalformedFilesFailCleanly) {
    TempDir dir;
    const std::string huge(3 << 20, '\x36');
    // "not 8 rows" carries 256 * 16 bytes, the right length for its height of 16, so the height
    // alone is at fault.
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"empty", ""},
        {"wrong magic", std::string("\x37\x04\x00\x08", 4) + std::string(2048, '\0')},
        {"not 8 rows", psf(0, 0).replace(3, 1, "\x10") + std::string(4096, '\0')},
        {"truncated glyphs", psf(0, 2047)},
        {"truncated 512-glyph font", psf(1, 4095)},
        {"oversized", huge},
    };
    for (const auto& c : cases) {
        restart();
        EXPECT_FALSE(starts(dir.file("font", c.content))) << c.name;
        EXPECT_FALSE(screen.is_open());
    }
    restart();
    EXPECT_TRUE(starts(dir.file("font", psf(2, 2048) + "\x41"))) << "a table cut short still loads the glyphs";
}

// Code page 865 laid out by code, from Debian's console-data: the reference
// for the shapes of code page 437, with which it differs at 155, 157 and 175.
constexpr char kReference[] = "/usr/share/consolefonts/cp865-8x8.psf.gz";
constexpr int kOnlyIn865[] = {155, 157, 175};

// Codes the default font draws in a style of its own, not the reference's:
// the console font's (Ç å ç Å æ ƒ ≥ ≤ ⌠ ⌡ ≈ ∙ √ ⁿ) and the device's own
// (₧ π δ ∞ φ ε ∩ ≡).
constexpr int kOwnStyle[] = {128, 134, 135, 143, 145, 158, 159, 227, 235, 236, 237,
                             238, 239, 240, 242, 243, 244, 245, 247, 249, 251, 252};

bool listed(std::span<const int> codes, int code) { return std::ranges::find(codes, code) != codes.end(); }

TEST_F(BitmapFont, EveryCodeDrawsItsOwnCharacter) {
    // The cells are copies, so they outlive the restart that brings in the reference font.
    const std::array<Rows, 256> ours = grid_cells();
    if (const char* dir = std::getenv("TARVUNE_SNAPSHOTS")) {
        std::filesystem::create_directories(dir);
        screen.write_png(std::string(dir) + "/code-page-437.png");
    }
    restart();
    ASSERT_TRUE(std::filesystem::exists(kReference)) << "the reference font comes with Debian's console-data";
    device::config().bitmap_fonts = {kReference};
    const std::array<Rows, 256> reference = grid_cells();
    if (const char* dir = std::getenv("TARVUNE_SNAPSHOTS"))
        screen.write_png(std::string(dir) + "/code-page-437-reference.png");

    for (int code = 0; code < 256; ++code) {
        // Codes with a style of their own skip this comparison but still go through the checks for
        // lookalikes below.
        if (!listed(kOwnStyle, code) && !listed(kOnlyIn865, code)) {
            EXPECT_EQ(ours[code], reference[code]) << "code " << code;
        }
        // Blank codes stop here, since the permitted blanks are equal to one another.
        if (ours[code] == Rows{}) {
            EXPECT_TRUE(code == 0 || code == ' ' || code == 255) << "code " << code << " is blank";
            continue;
        }
        for (int other = 0; other < 256; ++other) {
            if (other == code) continue;
            EXPECT_NE(ours[code], ours[other]) << "codes " << code << " and " << other << " draw alike";
            // Where the reference draws two codes alike, matching one means matching both, which
            // is no mistake.
            if (reference[other] != reference[code]) {
                EXPECT_NE(ours[code], reference[other]) << "code " << code << " draws as " << other;
            }
        }
    }
}

TEST_F(BitmapFont, GlyphsComeFromTheDeviceThenTheFontThenItsAlternates) {
    // `ring` is unlike the device's Γ, so the cell shows which of the two sources won.
    const Rows bar = {0, 0, 0, 0xFF, 0, 0, 0, 0}, box = {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF},
               ring = {0, 0x3C, 0x42, 0x42, 0x42, 0x42, 0x3C, 0};
    TempDir dir;
    device::config().bitmap_fonts = {dir.file("font.psf", psf_with_table({
                                                              {{}, {0x20}},
                                                              {bar, {0x25AE}},  // ■ as a tall block only
                                                              {box, {0x41}},
                                                              {ring, {0x0393}},  // a Γ of its own
                                                          }))};
    ::testing::internal::CaptureStderr();
    scene([&] {
        setcolor(WHITE);
        // The literal is split because "\xFEA" would be read as one long hexadecimal escape.
        outtextxy(0, 0,
                  "\xFE"
                  "A\xE2\xEC\xC5");
    });
    const std::string warning = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(cell(0, 0), bar);
    EXPECT_EQ(cell(8, 0), box);
    EXPECT_EQ(cell(16, 0), (Rows{0xFE, 0xC6, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0x00})) << "the device's Γ";
    EXPECT_EQ(cell(24, 0), (Rows{0x00, 0x00, 0x6C, 0xD6, 0xD6, 0x6C, 0x00, 0x00})) << "the device's ∞";
    EXPECT_EQ(cell(32, 0), Rows{}) << "┼ is in neither";

    // 197, the ┼ above, falls in 191-197. Codes 65 and 254, found in the font, and 226 and 236,
    // drawn by the device, are not listed.
    EXPECT_EQ(warning,
              "8x8 font " + dir.path +
                  "/font.psf has no glyph for codes 1-15 18-29 33-64 66-157 159-168 170-180 191-197 217-223 225 230 "
                  "241-253; "
                  "they draw blank\n");
}

TEST_F(BitmapFont, AFontWithoutATableIsTakenWholeInCodePageOrder) {
    TempDir dir;
    device::config().bitmap_fonts = {dir.file("font.psf", psf(0, 2048))};
    ::testing::internal::CaptureStderr();
    scene([] {
        setcolor(WHITE);
        outtextxy(0, 0, "\xE2\xF0");
    });
    const std::string warning = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(warning.rfind("8x8 font " + dir.path + "/font.psf draws codes 16 as 26, 17 as 27, 30 as 24,", 0), 0u)
        << "all its glyphs are one block, so every lookalike is drawn as its kin: " << warning;
    // Two solid cells make 2 * 64 pixels.
    EXPECT_EQ(count(WHITE, 0, 0, 15, 7), 128) << "the font's own glyphs, not the device's";
}

TEST_F(BitmapFont, TheDefaultFontStartsWithoutAWarning) {
    ::testing::internal::CaptureStderr();
    scene([&] {});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
