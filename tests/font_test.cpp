/*
 * Checks which font files let graphics start and how their glyphs land on the screen. One test
 * draws three characters with each of two console fonts. The other writes damaged files to a
 * temporary directory and expects initgraph to report an error and leave no screen open, then ends
 * with a file that must still load.
 */
#include <string>

#include "tests/harness.h"

namespace {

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
};

// Four header bytes, the last being the 8 rows of a glyph, then solid glyph data. Mode 0 needs 256
// * 8 = 2048 bytes and mode 1 needs 512 * 8 = 4096, so 2047 and 4095 are each one byte short.
std::string psf(unsigned char mode, std::size_t glyph_bytes) {
    std::string s = {'\x36', '\x04', char(mode), '\x08'};
    return s + std::string(glyph_bytes, '\xFF');
}

TEST_F(BitmapFont, BothConsoleFontsGiveTheCodePage) {
    for (const char* file : {"/usr/share/consolefonts/Uni2-VGA8.psf.gz", "/usr/share/consolefonts/Lat15-VGA8.psf.gz"}) {
        restart();
        device::config().bitmap_fonts = {file};
        scene([] {
            setcolor(WHITE);
            outtextxy(0, 100, "\xDB");
            outtextxy(8, 100, "\xA0");  // á
            outtextxy(16, 100, "A");
        });
        SCOPED_TRACE(file);
        EXPECT_EQ(count(WHITE, 0, 100, 7, 107), 64);
        EXPECT_GT(count(WHITE, 8, 100, 15, 107), 8);
        EXPECT_GT(count(WHITE, 16, 100, 23, 107), 8);
        // Three cells of 8 pixels end at column 23, so nothing may be lit from 24 on.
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

}  // namespace
