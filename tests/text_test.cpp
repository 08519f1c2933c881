/*
 * Draws strings inside a scene and, after each present, counts pixels by colour to show which ones
 * the text touched. The measuring test checks that width and height follow from 8 pixels a
 * character times the text size.
 */
#include "tests/harness.h"

namespace {

using Text = Headless;

TEST_F(Text, SetsOnlyGlyphPixelsFromItsTopLeftCorner) {
    scene([&] {
        setcolor(WHITE);
        outtextxy(40, 50, " ");
        present();
        EXPECT_EQ(lit(), 0) << "a space draws nothing";
        outtextxy(40, 50, "\xDB");
        present();
        EXPECT_EQ(count(WHITE, 40, 50, 47, 57), 64) << "the full block fills its cell";
        EXPECT_EQ(lit(), 64);
        setcolor(LIGHTRED);
        outtextxy(40, 50, "P");  // over the block: only the glyph's pixels change
        present();
        int red = count(LIGHTRED, 40, 50, 47, 57);
        EXPECT_GT(red, 5);
        // Red and white still add up to the block's 64, so the glyph's background left the white
        // under it alone.
        EXPECT_EQ(count(WHITE, 40, 50, 47, 57), 64 - red);
    });
}

TEST_F(Text, Measures) {
    scene([&] {
        // 16 characters of 8 pixels each.
        EXPECT_EQ(textwidth("Play again(Y/N)?"), 128);
        EXPECT_EQ(textheight("x"), 8);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        EXPECT_EQ(textwidth("      Press Space bar !"), 184);
        EXPECT_EQ(textheight("x"), 8);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
        EXPECT_EQ(textwidth("ab"), 32);
        EXPECT_EQ(textheight("x"), 16);
    });
}

}  // namespace
