/*
 * Checks the fixed parts of the game screen by counting and comparing pixels. pict is tested for
 * its frame lines, its empty playfield and the key help, which must match the same words drawn
 * directly. drawlives is tested over leftover figures in another colour, so that both the lighting
 * and the wiping of places show.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "game/figure/figure.h"
#include "game/flow/flow.h"
#include "tests/harness.h"

namespace {

class FlowScreen : public Headless {
protected:
    // Pixels that are not background in the rectangle, inclusive.
    int lit_in(int x0, int y0, int x1, int y1) const {
        return (x1 - x0 + 1) * (y1 - y0 + 1) - count(BLACK, x0, y0, x1, y1);
    }
};

TEST_F(FlowScreen, FrameAndKeyHelpStrip) {
    scene([&] { pict(); });
    EXPECT_EQ(count(WHITE, 0, 36, 639, 36), 640);
    EXPECT_EQ(count(WHITE, 0, 464, 639, 464), 640);
    EXPECT_EQ(count(WHITE, 0, 479, 639, 479), 640);
    // Rows 36 to 479 inclusive make 444 pixels.
    EXPECT_EQ(count(WHITE, 0, 36, 0, 479), 444);
    EXPECT_EQ(count(WHITE, 639, 36, 639, 479), 444);
    EXPECT_EQ(count(WHITE, 1, 37, 638, 463), 0) << "the playfield is empty";
    // Three full rows of 640, plus both sides between them: rows 37 to 463 give 427 pixels a side
    // and rows 465 to 478 give 14.
    EXPECT_EQ(lit() - lit_in(1, 465, 638, 478), 3 * 640 + 2 * (427 + 14))
        << "nothing but the two rectangles and the key help";
}

struct HelpRun {
    const char* text;
    int x, color;
};

// Each key, one blank cell, then its word, as if drawn one by one.
TEST_F(FlowScreen, KeyHelpRunsEachKeyBeforeItsWord) {
    // Cells are 8 pixels wide: "+,-" at 124 takes 24, one blank takes 8, so "Speed" starts at 156;
    // likewise 436 + 32 = 468 for "Quit".
    const HelpRun runs[] = {
        {"+,-", 124, LIGHTCYAN}, {"Speed", 156, WHITE}, {"ESC", 436, LIGHTCYAN}, {"Quit", 468, WHITE}};
    scene([&] {
        for (const HelpRun& r : runs) {
            setcolor(r.color);
            outtextxy(r.x, 468, r.text);
        }
    });
    const auto expected = grab(1, 465, 638, 478);
    // Guards against comparing two blank strips, which would match as well.
    EXPECT_GT(lit(), 4 * 30);
    restart();
    scene([&] { pict(); });
    EXPECT_TRUE(grab(1, 465, 638, 478) == expected);
}

TEST_F(FlowScreen, LivesRowFilledFromTheRight) {
    int figure = 0;
    scene([&] {
        setcolor(colorfrt);
        drawfrt();
        present();
        figure = count(LIGHTCYAN);
    });
    // The counts below are multiples of this one, so a figure that drew nothing would let them
    // pass emptily.
    ASSERT_GT(figure, 100);
    const int lives[] = {2, 1, 0, -1};
    for (int n : lives) {
        SCOPED_TRACE(n);
        restart();
        scene([n] {
            setcolor(LIGHTRED);  // what stood there before
            for (int x : {549, 574, 599}) {
                xfrt = float(x);
                yfrt = 0;
                drawfrt();
            }
            frtlives = n;
            // A position off the row, so the checks on 549 and 0 prove that drawlives sets both
            // coordinates itself and finishes at the leftmost place.
            xfrt = 100.5f;
            yfrt = 200.5f;
            drawlives();
        });
        EXPECT_EQ(xfrt, 549.0f);
        EXPECT_EQ(yfrt, 0.0f);
        EXPECT_EQ(count(LIGHTCYAN, 599, 0, 618, 34), n >= 1 ? figure : 0);
        EXPECT_EQ(count(LIGHTCYAN, 574, 0, 593, 34), n >= 2 ? figure : 0);
        EXPECT_EQ(count(LIGHTCYAN, 549, 0, 568, 34), 0);
        EXPECT_EQ(count(LIGHTRED), 0) << "places not lit are wiped";
        // With -1 lives the expected total is 0, the same as with none.
        EXPECT_EQ(lit(), figure * (n > 0 ? n : 0));
    }
}

}  // namespace
