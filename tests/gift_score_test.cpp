/*
 * Checks what a single call of lookgift does to score, power, lives, clock, sound and screen. Each
 * test sets the game's globals with begin inside a scene, calls lookgift and compares the outcome
 * for a gift that is untouched, caught by the figure or reached by a ball. Two tests stop the run
 * in the middle of a delay to see what has not changed yet.
 */
#include <cmath>
#include <string>
#include <vector>

#include "game/effects/effects.h"
#include "game/figure/figure.h"
#include "game/gift/gift.h"
#include "platform/runtime.h"
#include "tests/harness.h"

namespace {

// The gift at (300, 200), the status line showing stale, longer texts.
constexpr float kGiftX = 300, kGiftY = 200;
// Longer than any text that replaces them: "Points  4" has 9 characters against 16 here, so digits
// that a rewrite failed to clear would show up in the comparison.
const char kOldPoints[] = "Points  12345678";
const char kOldPower[] = "Power  98765";

class GiftScore : public Playfield {
protected:
    static void stale_status() {
        setcolor(WHITE);
        outtextxy(0, 0, kOldPoints);
        outtextxy(MAXX / 2, 0, kOldPower);
    }
    // Draws the status line as well as setting the globals, so it has to run inside a scene. It
    // does not draw the gift.
    static void begin(int pts, int power, float figx, float figy) {
        points = pts, frtpower = power;
        xgift = kGiftX, ygift = kGiftY;
        xfrt = figx, yfrt = figy;
        stale_status();
    }
    Frame gift_box() const { return grab(300, 200, 319, 234); }
    // The current colour, as a pixel drawn in it shows.
    int colour_now() {
        // The probe leaves its pixel lit in the bottom right corner, which later counts over the
        // whole screen must allow for.
        line(639, 479, 639, 479);
        present();
        return px(639, 479);
    }
    // Starts at row 8 because the status text fills rows 0 to 7.
    int outside_status(int colour) const { return count(colour, 0, 8, 639, 479); }
};

TEST_F(GiftScore, WithoutContactTheGiftIsOnlyRedrawn) {
    Frame before;
    scene([&] {
        begin(3, 5, 50, 300);
        present();
        before = status();
        lookgift();
        EXPECT_EQ(colour_now(), LIGHTRED);
    });
    EXPECT_EQ(points, 3);
    EXPECT_EQ(frtpower, 5);
    EXPECT_EQ(xgift, kGiftX);
    EXPECT_EQ(ygift, kGiftY);
    EXPECT_EQ(status(), before);
    EXPECT_GT(count(LIGHTRED, 300, 200, 319, 234), 100);
    // The extra 1 is the corner pixel drawn by colour_now.
    EXPECT_EQ(outside_status(LIGHTRED), count(LIGHTRED, 300, 200, 319, 234) + 1);
    EXPECT_TRUE(screen.tones().empty());
    EXPECT_EQ(screen.now(), 0u);
}

TEST_F(GiftScore, CatchingTheGiftScoresAndEveryFifteenthPointRefills) {
    const struct {
        int points, lives;
        bool refill;
    } cases[] = {{3, 1, false}, {14, 0, true}, {14, 2, true}, {29, 1, true}, {15, 0, false}, {44, 1, true}};
    // The refill depends on the new score: 14 becomes 15 and refills, while 15 becomes 16 and does
    // not. With two lives in hand the tones still sound, and the count stays at 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.points << " points, " << c.lives << " lives");
        restart();
        frtlives = c.lives;
        Frame shown, old_box;
        float newx = 0, newy = 0;
        scene([&] {
            // At (300.5, 202.5) the figure overlaps the gift, and the fractions would reveal any
            // rounding of its position.
            begin(c.points, 5, 300.5f, 202.5f);
            lookgift();
            EXPECT_EQ(colour_now(), LIGHTRED);
            shown = status();
            old_box = gift_box();
            newx = xgift, newy = ygift;
            EXPECT_GT(count(LIGHTRED, int(xgift), int(ygift), int(xgift) + 19, int(ygift) + 34), 100);
        });
        EXPECT_EQ(points, c.points + 1);
        EXPECT_EQ(frtpower, 6);
        EXPECT_EQ(frtlives, c.refill ? 2 : c.lives);
        EXPECT_EQ(xfrt, 300.5f) << "the figure keeps its exact place";
        EXPECT_EQ(yfrt, 202.5f);
        EXPECT_EQ(old_box, Frame(old_box.size(), BLACK)) << "the old gift is wiped";
        EXPECT_TRUE(std::abs(newx - 300.5f) >= 20 || std::abs(newy - 202.5f) >= 35);

        std::vector<headless::Tone> tones;
        // Each tone lasts 1800 ms and is followed by 50 ms of silence, the last one too, so the
        // clock ends at 3 * 1850 = 5550.
        if (c.refill) tones = {{0, 1800, 1900}, {1850, 3650, 1900}, {3700, 5500, 1900}};
        ASSERT_EQ(screen.tones().size(), tones.size());
        for (std::size_t i = 0; i < tones.size(); ++i) {
            EXPECT_EQ(screen.tones()[i].start_ms, tones[i].start_ms);
            EXPECT_EQ(screen.tones()[i].end_ms, tones[i].end_ms);
            EXPECT_EQ(screen.tones()[i].hz, tones[i].hz);
        }
        EXPECT_EQ(screen.now(), c.refill ? 5550u : 0u);
        EXPECT_EQ(shown, showing("Points  " + std::to_string(c.points + 1), "Power  6"));
    }
}

TEST_F(GiftScore, DuringTheRefillTonesNothingElseHasChanged) {
    screen.quit_at(1);  // stops the run as the first tone's delay ends
    Frame before, box;
    scene([&] {
        frtlives = 0;
        begin(14, 5, 300.5f, 202.5f);
        setcolor(LIGHTRED);
        // The gift is drawn by hand so that there is something in the box which an early wipe
        // would remove.
        drawgift();
        present();
        before = status();
        box = gift_box();
        lookgift();
        // The quit ends the scene from within lookgift's first delay, so this line is reached only
        // if the tones did not wait.
        ADD_FAILURE() << "lookgift ran past the quit";
    });
    EXPECT_EQ(screen.now(), 1800u);
    ASSERT_EQ(screen.tones().size(), 1u);
    EXPECT_EQ(screen.tones()[0].hz, 1900u);
    EXPECT_EQ(status(), before) << "the old score still shows";
    EXPECT_EQ(gift_box(), box) << "the old gift still lies under the figure";
    EXPECT_EQ(frtlives, 0);
}

TEST_F(GiftScore, ABallOnTheGiftLaughsForThreeSecondsAndTakesAUnitOfPower) {
    const struct {
        int power;
        bool figure_too;
    } cases[] = {{1, false}, {4, true}, {7, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "power " << c.power << (c.figure_too ? ", figure on the gift" : ""));
        restart();
        Frame shown;
        scene([&] {
            // The second ball's centre is 10 pixels left of and above the gift's corner, about 14
            // away, which is within its radius of 20. The first ball is well clear.
            Balls balls{standing(100, 400, 20), standing(290, 190, 20)};
            begin(9, c.power, c.figure_too ? 305 : 50, c.figure_too ? 210 : 300);
            lookgift();
            EXPECT_EQ(colour_now(), LIGHTRED);
            EXPECT_EQ(knockgift(), nullptr) << "the new gift is clear of balls and figure";
            shown = status();
        });
        EXPECT_EQ(frtpower, c.power - 1);
        // Even with the figure on the gift too, the ball takes precedence and no point is scored.
        EXPECT_EQ(points, 9);
        EXPECT_FALSE(xgift == kGiftX && ygift == kGiftY);
        EXPECT_EQ(screen.now(), 3000u);
        EXPECT_TRUE(screen.tones().empty());
        EXPECT_EQ(outside_status(WHITE), 0) << "the face is wiped";
        EXPECT_EQ(count(LIGHTRED, 300, 200, 319, 234), 0) << "the old gift is wiped";
        // The old points text must survive unchanged, since no point was won.
        EXPECT_EQ(shown, showing(kOldPoints, "Power  " + std::to_string(c.power - 1)))
            << "only the power field is rewritten";
    }
}

TEST_F(GiftScore, TheFaceShowsOnTheBallThatReachedTheGift) {
    const ball face = standing(290, 190, 20);
    screen.quit_at(1);  // stops the run as the face's delay ends
    Frame before;
    scene([&] {
        Balls balls{face};
        begin(9, 1, 50, 300);
        present();
        before = status();
        lookgift();
    });
    EXPECT_EQ(screen.now(), 3000u);
    // The ball covers 270 to 310 across and 170 to 210 down, so this area holds the whole face and
    // the part of the gift next to it.
    const auto shown = grab(250, 150, 330, 230);
    EXPECT_EQ(status(), before) << "the power field changes only once the face is gone";

    // Builds the expected picture separately: the gift first, then the face over it, because the
    // two overlap and the later one wins.
    restart();
    scene([&] {
        Balls balls{face};
        xgift = kGiftX, ygift = kGiftY;
        setcolor(LIGHTRED);
        drawgift();
        setcolor(WHITE);
        laugh(balls[0]);
    });
    EXPECT_EQ(shown, grab(250, 150, 330, 230));
}

}  // namespace
