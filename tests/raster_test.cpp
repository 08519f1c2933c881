/*
 * Draws lines, curves, polygons and text on a headless 640 by 480 screen and checks the pixels
 * left lit. The curve test gathers those pixels into a set of coordinates, which helpers then
 * search for neighbours and mirror images. The other tests rely on end points and counts of lit
 * pixels.
 */
#include <set>
#include <utility>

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
        // The (dx || dy) test leaves out the pixel itself, so a lone pixel counts 0.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && p.count({x + dx, y + dy});
        EXPECT_GE(neighbours, 2) << "gap at " << x << "," << y;
        // A third neighbour is accepted because of corners: with (0,0), (1,0), (1,1) and (1,2)
        // lit, (1,1) touches the other three.
        EXPECT_LE(neighbours, 3) << "thick at " << x << "," << y;
    }
}

void expect_symmetric(const Pixels& p, int cx, int cy) {
    for (auto [x, y] : p) {
        // With cx 320, x 343 needs 297; a pixel on the axis is its own mirror.
        EXPECT_TRUE(p.count({2 * cx - x, y})) << x << "," << y;
        EXPECT_TRUE(p.count({x, 2 * cy - y})) << x << "," << y;
    }
}

struct LineCase {
    int x1, y1, x2, y2;
    int pixels;
};

TEST_F(Raster, LineIncludesBothEnds) {
    // The expected count is the longer span plus one: 10,30 to 13,10 spans 3 and 20, giving 21.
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
    for (const auto& radius : radii) {
        const int rx = radius[0], ry = radius[1];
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
    // Swapping the offsets from the centre mirrors about the diagonal, so (120,200) needs
    // (100,220); an ellipse with unequal radii would fail here.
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
            // Proves the first pass drew something; otherwise the final zero would hold even if no
            // call lit a pixel.
            if (color != BLACK) {
                present();
                EXPECT_GT(lit(), 1000);
            }
        }
    });
    EXPECT_EQ(lit(), 0);
}

}  // namespace
