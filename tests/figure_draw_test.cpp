#include <cstdint>
#include <vector>

#include "game/figure/figure.h"
#include "tests/harness.h"

namespace {

using FigureDraw = Headless;

struct Point {
    int x, y;
};

// The outline's vertices, relative to the figure's top-left corner.
const Point kVertices[] = {{0, 0},   {0, 34},  {3, 29},  {5, 34}, {8, 29}, {10, 34}, {12, 29},
                           {14, 34}, {16, 29}, {19, 34}, {19, 0}, {13, 9}, {6, 9}};

TEST_F(FigureDraw, OutlineEyesAndPupilsAtTheTruncatedPosition) {
    scene([&] {
        xfrt = 102.5f;
        yfrt = 40.5f;
        setcolor(colorfrt);
        drawfrt();
    });
    const int X = 102, Y = 40;
    for (Point v : kVertices) EXPECT_EQ(px(X + v.x, Y + v.y), LIGHTCYAN) << v.x << "," << v.y;
    // The figure box, 20 columns by 35 rows, holds every pixel.
    EXPECT_EQ(count(LIGHTCYAN, X, Y, X + 19, Y + 34), lit());
    // The top notch: only the two corners on the top row, the floor on row 9.
    EXPECT_EQ(count(LIGHTCYAN, X, Y, X + 19, Y), 2);
    EXPECT_EQ(count(LIGHTCYAN, X + 6, Y + 9, X + 13, Y + 9), 8);
    EXPECT_EQ(px(X + 9, Y + 4), BLACK);
    // Between the notch and the foot only the eyes: columns 3 to 7 and 12 to
    // 16, rows 11 to 21.
    const int inside = count(LIGHTCYAN, X + 1, Y + 10, X + 18, Y + 28);
    EXPECT_EQ(count(LIGHTCYAN, X + 3, Y + 11, X + 7, Y + 21) + count(LIGHTCYAN, X + 12, Y + 11, X + 16, Y + 21),
              inside);
    for (int ex : {5, 14}) {
        SCOPED_TRACE(ex);
        EXPECT_EQ(px(X + ex - 2, Y + 16), LIGHTCYAN);
        EXPECT_EQ(px(X + ex + 2, Y + 16), LIGHTCYAN);
        EXPECT_EQ(px(X + ex, Y + 11), LIGHTCYAN);
        EXPECT_EQ(px(X + ex, Y + 21), LIGHTCYAN);
        // The pupil: three pixels in the eye's column, rows 15 to 17.
        EXPECT_EQ(count(LIGHTCYAN, X + ex, Y + 12, X + ex, Y + 20), 3);
        EXPECT_EQ(count(LIGHTCYAN, X + ex, Y + 15, X + ex, Y + 17), 3);
    }
}

TEST_F(FigureDraw, DrawsInTheCallersColourAndWipesExactly) {
    Frame once, twice;
    int in_red = 0;
    scene([&] {
        xfrt = 300;
        yfrt = 200;
        setcolor(LIGHTRED);
        drawfrt();
        present();
        in_red = count(LIGHTRED);
        EXPECT_EQ(in_red, lit());
        once = snapshot();
        drawfrt();
        present();
        twice = snapshot();
        setcolor(BLACK);
        drawfrt();
    });
    EXPECT_GT(in_red, 100);
    EXPECT_TRUE(once == twice) << "drawing again in the same colour changes nothing";
    EXPECT_EQ(lit(), 0) << "colour 0 leaves the background on every pixel of the figure";
}

TEST_F(FigureDraw, TheLivesRowPositionStaysAboveThePlayfield) {
    scene([&] {
        xfrt = float(MAXX - 40);
        yfrt = 0;
        setcolor(colorfrt);
        drawfrt();
    });
    EXPECT_EQ(count(LIGHTCYAN, 599, 0, 618, 34), lit());
    EXPECT_EQ(count(LIGHTCYAN, 0, 34, 639, 34), 5) << "the foot's five teeth on row 34";
}

}  // namespace
