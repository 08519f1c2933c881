#include <set>
#include <utility>

#include "platform/runtime.h"
#include "tests/harness.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

class Raster : public Headless {
protected:
    Pixels lit_pixels() const {
        Pixels p;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (px(x, y) != BLACK) p.insert({x, y});
        return p;
    }
};

// Every pixel of the outline has exactly two 8-neighbours on it: a closed,
// one-pixel-thick curve.
void expect_closed_thin(const Pixels& p) {
    ASSERT_FALSE(p.empty());
    for (auto [x, y] : p) {
        int neighbours = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && p.count({x + dx, y + dy});
        EXPECT_GE(neighbours, 2) << "gap at " << x << "," << y;
        EXPECT_LE(neighbours, 3) << "thick at " << x << "," << y;
    }
}

void expect_symmetric(const Pixels& p, int cx, int cy) {
    for (auto [x, y] : p) {
        EXPECT_TRUE(p.count({2 * cx - x, y})) << x << "," << y;
        EXPECT_TRUE(p.count({x, 2 * cy - y})) << x << "," << y;
    }
}

struct LineCase {
    int x1, y1, x2, y2;
    int pixels;
};

TEST_F(Raster, LineIncludesBothEnds) {
    const LineCase cases[] = {
        {10, 10, 10, 10, 1},  {10, 10, 20, 10, 11}, {20, 10, 10, 10, 11}, {10, 10, 10, 30, 21},
        {10, 10, 20, 15, 11}, {20, 15, 10, 10, 11}, {10, 30, 13, 10, 21}, {5, 5, 25, 25, 21},
    };
    for (const auto& c : cases) {
        scene([&] {
            setcolor(WHITE);
            line(c.x1, c.y1, c.x2, c.y2);
        });
        EXPECT_EQ(px(c.x1, c.y1), WHITE);
        EXPECT_EQ(px(c.x2, c.y2), WHITE);
        EXPECT_EQ(lit(), c.pixels) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

TEST_F(Raster, CirclesAndEllipsesAreClosedThinAndSymmetric) {
    const int radii[][2] = {{2, 5}, {6, 3}, {2, 2}, {23, 11}, {20, 20}, {50, 50}, {70, 70}, {7, 10}};
    for (auto [rx, ry] : radii) {
        scene([&] {
            setcolor(WHITE);
            ellipse(320, 240, 0, 360, rx, ry);
        });
        Pixels p = lit_pixels();
        SCOPED_TRACE(testing::Message() << "radii " << rx << " " << ry);
        expect_closed_thin(p);
        expect_symmetric(p, 320, 240);
        EXPECT_TRUE(p.count({320 + rx, 240}) && p.count({320 - rx, 240}));
        EXPECT_TRUE(p.count({320, 240 + ry}) && p.count({320, 240 - ry}));
    }
    scene([&] {
        setcolor(WHITE);
        circle(100, 200, 20);
    });
    Pixels c = lit_pixels();
    expect_closed_thin(c);
    expect_symmetric(c, 100, 200);
    for (auto [x, y] : c) EXPECT_TRUE(c.count({100 + (y - 200), 200 + (x - 100)})) << "not round";
}

TEST_F(Raster, DrawingAgainInColourZeroLeavesNothing) {
    const int poly[] = {300, 300, 300, 334, 303, 329, 305, 334, 319, 300, 300, 300};
    scene([&] {
        for (int color : {LIGHTCYAN, BLACK}) {
            setcolor(color);
            line(3, 7, 200, 90);
            rectangle(10, 36, 639, 464);
            circle(320, 240, 70);
            ellipse(100, 100, 0, 360, 2, 5);
            drawpoly(6, poly);
            outtextxy(17, 3, "Points  1234 \xDB\x01");
            if (color != BLACK) {
                present();
                EXPECT_GT(lit(), 1000);
            }
        }
    });
    EXPECT_EQ(lit(), 0);
}

TEST_F(Raster, TextSetsOnlyGlyphPixelsFromItsTopLeftCorner) {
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
        EXPECT_EQ(count(WHITE, 40, 50, 47, 57), 64 - red);
    });
}

TEST_F(Raster, TextMeasures) {
    scene([&] {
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

struct PutCase {
    int x, y;
    bool drawn;
    int rows;  // rows of the 10-row image that land on the screen
};

TEST_F(Raster, PutimageOnlyWithinTheScreensColumnsAndBelowItsTop) {
    const PutCase cases[] = {
        {0, 0, true, 10},     {-1, 0, false, 0},   {630, 0, true, 10},  {631, 0, false, 0},   {100, -1, false, 0},
        {100, 470, true, 10}, {100, 475, true, 5}, {100, 479, true, 1}, {100, 480, false, 0},
    };
    for (const auto& c : cases) {
        scene([&] {
            setcolor(WHITE);
            for (int y = 0; y < 10; ++y) line(0, 100 + y, 9, 100 + y);  // a 10x10 white square
            void* image = rt::malloc(imagesize(0, 100, 9, 109));
            getimage(0, 100, 9, 109, image);
            setcolor(BLACK);
            for (int y = 0; y < 10; ++y) line(0, 100 + y, 9, 100 + y);
            putimage(c.x, c.y, image, COPY_PUT);
            rt::free(image);
        });
        SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y);
        EXPECT_EQ(lit(), c.rows * 10);
        if (c.drawn) {
            EXPECT_EQ(px(c.x, c.y), WHITE);
        }
    }
}

TEST_F(Raster, PutimageReplacesThePixelsUnderIt) {
    scene([&] {
        void* blank = rt::malloc(imagesize(0, 100, 19, 109));
        getimage(0, 100, 19, 109, blank);
        setcolor(WHITE);
        rectangle(300, 300, 319, 309);
        putimage(300, 300, blank, COPY_PUT);
        rt::free(blank);
    });
    EXPECT_EQ(lit(), 0);
}

}  // namespace
