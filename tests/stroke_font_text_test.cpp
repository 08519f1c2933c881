/*
 * Measures and draws text in the installed gothic font: sizes against a table, single characters
 * by the pixels they light, and a title over a filled background. The fixture names the font
 * directory before a scene starts the device, and the test that calls restart() names it again
 * afterwards.
 */
#include <string>

#include "tests/harness.h"

namespace {

class StrokeFontText : public Headless {
protected:
    void SetUp() override {
        Headless::SetUp();
        device::config().stroke_font_dirs = {"/usr/share/hershey-fonts"};
    }
};

TEST_F(StrokeFontText, MeasuresFollowTheScaleTable) {
    // At 5/2 the 158 units would make 395, but truncating each advance gives 394. The heights fit
    // 32 units scaled and truncated, plus one row: 19 + 1, 32 + 1, 80 + 1 and 128 + 1.
    const struct {
        int size, width, height;
    } cases[] = {
        {1, 90, 20},     // 3/5, each character's advance truncated
        {4, 158, 33},    // the font's own units
        {8, 394, 81},    // 5/2: the title
        {10, 632, 129},  // 4
        {0, 90, 20},     // below the table: its first size
        {11, 632, 129},  // above it: its last
    };
    scene([&] {
        for (const auto& c : cases) {
            settextstyle(GOTHIC_FONT, HORIZ_DIR, c.size);
            EXPECT_EQ(textwidth("Tarvune I"), c.width) << "size " << c.size;
            EXPECT_EQ(textheight("Tarvune I"), c.height) << "size " << c.size;
        }
        settextstyle(GOTHIC_FONT, HORIZ_DIR, 8);
        EXPECT_EQ(textwidth(""), 0);
        EXPECT_EQ(textwidth("\x01\xB0"), 0) << "characters the font lacks take no room";
    });
}

// Every glyph draws inside the box its measures give, and drawing it again
// in colour 0 takes back every pixel.
TEST_F(StrokeFontText, EveryGlyphStaysInItsBoxAndErasesCleanly) {
    for (int size : {1, 4, 8}) {
        restart();
        device::config().stroke_font_dirs = {"/usr/share/hershey-fonts"};
        scene([&] {
            settextstyle(GOTHIC_FONT, HORIZ_DIR, size);
            for (int c = 32; c < 127; ++c) {
                const char text[] = {char(c), '\0'};
                // The box takes in column 100 + width, one past the advance, while bottom is the
                // last of the text's rows.
                const int right = 100 + textwidth(text), bottom = 100 + textheight(text) - 1;
                setcolor(WHITE);
                outtextxy(100, 100, text);
                present();
                const int inside = count(WHITE, 100, 100, right, bottom);
                EXPECT_EQ(inside, lit()) << "size " << size << " character " << c;
                EXPECT_EQ(inside > 0, c != ' ') << "size " << size << " character " << c;
                setcolor(BLACK);
                outtextxy(100, 100, text);
                present();
                EXPECT_EQ(lit(), 0) << "size " << size << " character " << c;
            }
        });
    }
}

TEST_F(StrokeFontText, TextSetsOnlyStrokePixels) {
    scene([&] {
        setcolor(LIGHTRED);
        for (int y = 100; y < 200; ++y) line(0, y, 639, y);
        settextstyle(GOTHIC_FONT, HORIZ_DIR, 8);
        setcolor(WHITE);
        // At 81 rows high the title covers at most rows 110 to 190, inside the red band of 100 to
        // 199.
        outtextxy(50, 110, "Tarvune I");
    });
    const int white = count(WHITE);
    EXPECT_GT(white, 1500);
    // A pixel painted black between the strokes would be missing from both counts.
    EXPECT_EQ(count(LIGHTRED) + white, 640 * 100) << "the background between the strokes stays";
}

}  // namespace
