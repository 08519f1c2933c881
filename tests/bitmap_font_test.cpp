#include <array>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/harness.h"

namespace {

using Rows = std::array<unsigned char, 8>;

class BitmapFont : public Headless {
protected:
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
    // The 8x8 cell at (x, y) as rows of bits, leftmost pixel in the top bit.
    Rows cell(int x, int y) const {
        Rows rows{};
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (px(x + c, y + r) != BLACK) rows[r] |= 0x80 >> c;
        return rows;
    }
};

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
    std::string s = psf(2, 0);
    std::string table;
    for (const FontGlyph& g : glyphs) {
        s.append(g.rows.begin(), g.rows.end());
        for (char16_t u : g.code_points) table += {char(u & 0xFF), char(u >> 8)};
        table += "\xFF\xFF";
    }
    s.append((256 - glyphs.size()) * 8, '\0');
    for (std::size_t i = glyphs.size(); i < 256; ++i) table += "\xFF\xFF";
    return s + table;
}

std::string one_char(int code) { return std::string(1, char(code)); }

// All 256 codes in a 16 by 16 grid: code c at (kGridX + 24 * (c % 16), kGridY + 24 * (c / 16)).
constexpr int kGridX = 128, kGridY = 48;
int grid_x(int code) { return kGridX + 24 * (code % 16); }
int grid_y(int code) { return kGridY + 24 * (code / 16); }

void draw_grid() {
    const char* hex = "0123456789ABCDEF";
    setcolor(LIGHTCYAN);
    for (int i = 0; i < 16; ++i) {
        outtextxy(grid_x(i), kGridY - 16, one_char(hex[i]).c_str());
        outtextxy(kGridX - 16, grid_y(16 * i), one_char(hex[i]).c_str());
    }
    setcolor(WHITE);
    for (int code = 1; code < 256; ++code) outtextxy(grid_x(code), grid_y(code), one_char(code).c_str());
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
        EXPECT_EQ(count(WHITE, 0, 100, 7, 107), 64);
        EXPECT_GT(count(WHITE, 8, 100, 15, 107), 8);
        EXPECT_GT(count(WHITE, 16, 100, 23, 107), 8);
        EXPECT_EQ(count(WHITE, 24, 90, 639, 120), 0);
    }
}

TEST_F(BitmapFont, MalformedFilesFailCleanly) {
    TempDir dir;
    const std::string huge(3 << 20, '\x36');
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"empty", ""},
        {"wrong magic", "\x37\x04\x00\x08" + std::string(2048, '\0')},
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

TEST_F(BitmapFont, EveryCodeDrawsWithTheDefaultFont) {
    scene(draw_grid);
    if (const char* dir = std::getenv("TARVUNE_SNAPSHOTS")) {
        std::filesystem::create_directories(dir);
        screen.write_png(std::string(dir) + "/code-page-437.png");
    }
    for (int code = 0; code < 256; ++code) {
        const int pixels = count(WHITE, grid_x(code), grid_y(code), grid_x(code) + 7, grid_y(code) + 7);
        if (code == 0 || code == ' ' || code == 255)
            EXPECT_EQ(pixels, 0) << "code " << code;
        else
            EXPECT_GT(pixels, 0) << "code " << code;
    }

    const struct {
        int code;
        Rows rows;
    } chosen[] = {
        {1, {0x7E, 0x81, 0xA5, 0x81, 0xBD, 0x99, 0x81, 0x7E}},    // ☺
        {16, {0x00, 0x18, 0x0C, 0xFE, 0x0C, 0x18, 0x00, 0x00}},   // ►, which the console font draws as its arrow
        {17, {0x00, 0x30, 0x60, 0xFE, 0x60, 0x30, 0x00, 0x00}},   // ◄, likewise
        {226, {0xFE, 0xC6, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0x00}},  // Γ, which the console font files as ├
        {227, {0x00, 0xFE, 0x6C, 0x6C, 0x6C, 0x6C, 0x6C, 0x00}},  // π, which it files as ≡
        {158, {0xF0, 0xD8, 0xDA, 0xF7, 0xC2, 0xC2, 0xC1, 0x00}},  // ₧
        {169, {0x00, 0x00, 0x00, 0xFE, 0xC0, 0xC0, 0x00, 0x00}},  // ⌐
        {236, {0x00, 0x00, 0x6C, 0xD6, 0xD6, 0x6C, 0x00, 0x00}},  // ∞
        {239, {0x00, 0x3C, 0x66, 0x66, 0x66, 0x66, 0x66, 0x00}},  // ∩
        {240, {0x00, 0x7E, 0x00, 0x7E, 0x00, 0x7E, 0x00, 0x00}},  // ≡
    };
    for (const auto& c : chosen) EXPECT_EQ(cell(grid_x(c.code), grid_y(c.code)), c.rows) << "code " << c.code;
}

TEST_F(BitmapFont, GlyphsComeFromTheDeviceThenTheFontThenItsAlternates) {
    const Rows bar = {0, 0, 0, 0xFF, 0, 0, 0, 0}, box = {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF},
               ring = {0, 0x3C, 0x42, 0x42, 0x42, 0x42, 0x3C, 0};
    TempDir dir;
    device::config().bitmap_fonts = {dir.file("font.psf", psf_with_table({
                                                              {{}, {0x20}},
                                                              {bar, {0x25B8}},  // a small ► only
                                                              {box, {0x41}},
                                                              {ring, {0x0393}},  // a Γ of its own
                                                          }))};
    ::testing::internal::CaptureStderr();
    scene([&] {
        setcolor(WHITE);
        outtextxy(0, 0,
                  "\x10"
                  "A\xE2\xEC\xC8");
    });
    const std::string warning = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(cell(0, 0), bar);
    EXPECT_EQ(cell(8, 0), box);
    EXPECT_EQ(cell(16, 0), (Rows{0xFE, 0xC6, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0x00})) << "the device's Γ";
    EXPECT_EQ(cell(24, 0), (Rows{0x00, 0x00, 0x6C, 0xD6, 0xD6, 0x6C, 0x00, 0x00})) << "the device's ∞";
    EXPECT_EQ(cell(32, 0), Rows{}) << "╚ is in neither";

    EXPECT_EQ(warning, "8x8 font " + dir.path +
                           "/font.psf has no glyph for codes 1-15 17-31 33-64 66-157 159-168 170-223 225 230 241-254; "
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
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(count(WHITE, 0, 0, 15, 7), 128) << "the font's own glyphs, not the device's";
}

TEST_F(BitmapFont, TheDefaultFontStartsWithoutAWarning) {
    ::testing::internal::CaptureStderr();
    scene([&] {});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
