/*
 * Checks when balls, the figure and the gift count as touching. The tests place the figure and the
 * gift by setting xfrt, yfrt, xgift and ygift, build the ball list with Balls, and compare the
 * pointer returned by knockfrt or knockgift with the expected ball, frtmarker or null. Balls are
 * tested against the box's four corners, while figure and gift are compared box against box by
 * kgfrt.
 */
#include <cmath>

#include "game/figure/figure.h"
#include "tests/harness.h"

namespace {

using FigureContact = Headless;

// The box under test at (100, 100): corners (100, 100), (119, 134),
// (100, 134), (119, 100).
constexpr float kBoxX = 100, kBoxY = 100;
// Far from the box and from every ball below.
constexpr float kAway = 500;

struct BoxCase {
    const char* name;
    ball b;
    bool touches;
};

// One float step toward `toward`.
float nudge(float v, float toward) { return std::nextafter(v, toward); }

// A centre 12 and 16 away from a corner lies exactly 20 from it.
const BoxCase kBoxCases[] = {
    {"top-left at exactly rad", standing(88, 84, 20), false},
    {"top-left a hair inside", standing(nudge(88, 100), 84, 20), true},
    {"bottom-right at exactly rad", standing(131, 150, 20), false},
    {"bottom-right a hair inside", standing(131, nudge(150, 134), 20), true},
    {"bottom-left at exactly rad", standing(88, 150, 20), false},
    {"bottom-left a hair inside", standing(nudge(88, 100), 150, 20), true},
    {"top-right at exactly rad", standing(131, 84, 20), false},
    {"top-right a hair inside", standing(131, nudge(84, 100), 20), true},
    // The circle cuts into the middle of an edge and covers no corner.
    {"9 pixels into the left side", standing(89, 117, 20), false},
    {"9 pixels into the right side", standing(130, 117, 20), false},
    {"2 pixels into the top side", standing(109.5f, 82, 20), false},
    {"2 pixels into the bottom side", standing(109.5f, 152, 20), false},
    {"a little deeper into the left side", standing(89.5f, 117, 20), true},
    {"centre on the box", standing(110, 117, 20), true},
};

// Only corner distances count, so a circle may cut an edge unnoticed. A centre at (89, 117) is 11
// and 17 from the top-left corner, and 121 + 289 = 410 exceeds 400; at 89.5 the sum is 399.25 and
// it touches.
TEST_F(FigureContact, OnlyCornersStrictlyInsideTheRadiusTouchAFigureOrAGift) {
    for (const auto& c : kBoxCases) {
        SCOPED_TRACE(c.name);
        Balls balls{c.b};
        xfrt = kBoxX, yfrt = kBoxY;
        xgift = ygift = kAway;
        EXPECT_EQ(knockfrt(), c.touches ? balls[0] : nullptr);

        xgift = kBoxX, ygift = kBoxY;
        // The figure must be moved away, since knockgift would report it too.
        xfrt = yfrt = kAway;
        EXPECT_EQ(knockgift(), c.touches ? balls[0] : nullptr);
    }
}

TEST_F(FigureContact, TheEarlierBallInTheListWins) {
    // The last two both reach the box and the later one is larger, so only list order can pick
    // balls[1].
    Balls balls{standing(kAway, kAway, 20), standing(95, 95, 20), standing(125, 140, 50)};
    xfrt = kBoxX, yfrt = kBoxY;
    EXPECT_EQ(knockfrt(), balls[1]);
    xgift = kBoxX, ygift = kBoxY;
    EXPECT_EQ(knockgift(), balls[1]) << "a ball beats the figure on the gift";
}

TEST_F(FigureContact, WithNoBallsTheGiftHearsOnlyTheFigure) {
    // A null ini is the empty list.
    ASSERT_EQ(ini, nullptr);
    xfrt = kBoxX, yfrt = kBoxY;
    xgift = kBoxX + 10, ygift = kBoxY - 30;
    EXPECT_EQ(knockfrt(), nullptr);
    EXPECT_EQ(knockgift(), frtmarker);
    // The marker must differ from null, or a touch by the figure would look like no touch.
    EXPECT_NE(frtmarker, nullptr);
    xgift = kAway;
    EXPECT_EQ(knockgift(), nullptr);
}

TEST_F(FigureContact, FigureAndGiftTouchWhenCloserThanABoxInBothDirections) {
    // The limits are 20 columns and 35 rows, both strict: 19.5 with 34.5 touches, but 19.5 with 35
    // does not.
    const struct {
        float dx, dy;
        int touches;
    } cases[] = {
        {0, 0, 1},   {19.5f, 0, 1}, {-19.5f, 0, 1}, {0, 34.5f, 1},  {0, -34.5f, 1}, {19.5f, 34.5f, 1}, {20, 0, 0},
        {-20, 0, 0}, {0, 35, 0},    {0, -35, 0},    {20, 34.5f, 0}, {19.5f, 35, 0}, {-20, -35, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
        // Halves are exact in float, so the sums keep the offsets from the table unrounded.
        xfrt = 300.5f, yfrt = 200;
        xgift = xfrt + c.dx, ygift = yfrt + c.dy;
        EXPECT_EQ(kgfrt(), c.touches);
        EXPECT_EQ(knockgift(), c.touches ? frtmarker : nullptr);
    }
}

}  // namespace
