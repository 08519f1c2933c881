// Whole games on the headless screen, played by the pilot.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/effects/effects.h"
#include "game/figure/figure.h"
#include "tests/harness.h"
#include "tests/pilot.h"

namespace {

// Plays whole games through the pilot, whose hooks let a test set up a life, steer it and look at
// the screen while the game runs. The hooks capture the test's locals by reference, and played()
// may run the game lambda several times, so each try has to reset what the last one left behind.
class GamePlay : public Playfield {
protected:
    Pilot pilot{screen};

    // Games from one clock second after another, until `game` says that the
    // pilot brought about what the test needs. The pilot can lose where a
    // player would; the game's rules are checked whatever it brings about.
    bool played(const std::function<bool()>& game) {
        // The tries start at seconds 1000000, 1000007 and so on up to 1000063. When none succeeds
        // the result is false, which the callers' ASSERT_TRUE turns into a failure.
        for (int i = 0; i < 10; ++i) {
            restart();
            screen.set_start_seconds(1000000 + 7 * i);
            if (game()) return true;
        }
        return false;
    }

    // The pixels of a face on this ball that a whole screen, as grabbed,
    // does not show in white; -1 for a ball with no face.
    int unlit_face(ball b, const Frame& shown) {
        // This starts over and draws the face alone, so whatever a test needs from the played game
        // must be grabbed before the call.
        restart();
        scene([&] {
            // The copy still carries the link to the next ball of a game that is over.
            b.next = nullptr;
            setcolor(WHITE);
            laugh(&b);
        });
        const auto face = grab(0, 0, 639, 479);
        if (std::count(face.begin(), face.end(), WHITE) < 50) return -1;
        int unlit = 0;
        // Only pixels that are white in the lone face are compared, so other white things in the
        // grabbed screen, such as the status text, do not count against it.
        for (std::size_t i = 0; i < face.size(); ++i) unlit += face[i] == WHITE && shown[i] != WHITE;
        return unlit;
    }
};

TEST_F(GamePlay, CatchingGiftsScoresPointsAndPowerAndMovesTheGift) {
    int goal = 0, catches = 0;
    struct Seen {
        int points, power;
        float xgift, ygift;
    } last{};
    ASSERT_TRUE(played([&] {
        catches = 0;
        pilot.at_start = [&] {
            goal = points + 3;
            last = {points, frtpower, xgift, ygift};
        };
        // Three catches are sought in each life, then the pilot runs into a ball to end it. With
        // three lives that makes the nine catches asked for below.
        pilot.aim = [&] { return points < goal ? Aim::gift : Aim::ball; };
        pilot.at_tick = [&] {
            if (points != last.points) {
                ++catches;
                EXPECT_EQ(points, last.points + 1);
                EXPECT_EQ(frtpower, last.power + 1);
                EXPECT_FALSE(xgift == last.xgift && ygift == last.ygift) << "the gift moves";
            }
            // Refreshed at every tick, not only at a catch, so that the next catch is compared
            // with the values of the tick just before it.
            last = {points, frtpower, xgift, ygift};
        };
        EXPECT_EQ(pilot.play(), 0);
        return catches >= 9;
    })) << "no game with three catches in each life";
    EXPECT_EQ(pilot.lives, 3);
    EXPECT_EQ(pilot.ended, 3);
    EXPECT_EQ(points, catches);
    const auto shown = status();
    EXPECT_EQ(shown, showing("Points  " + std::to_string(points), "Power  " + std::to_string(frtpower)));
}

// The first and the third life start one point short of the next fifteen,
// and one catch is sought in each.
TEST_F(GamePlay, EveryFifteenthPointSoundsThreeTonesAndGrantsTwoMoreLives) {
    struct Refill {
        int life, lives_before;
        std::vector<bool> row_before;
        Frame status_before;
        float x, y;
        int tones = 0;
        bool checked = false;
    };
    std::vector<Refill> refills;
    int goal = 0;
    ASSERT_TRUE(played([&] {
        refills.clear();
        pilot.at_start = [&] {
            // Moves the score to one below the next multiple of 15: 0 becomes 14 in the first
            // life, and 16 becomes 29 in the third. A score already at 14 stays there.
            if (pilot.lives == 1 || pilot.lives == 3) points = (points / 15 + 1) * 15 - 1;
            goal = points + 1;
        };
        pilot.aim = [&] { return points < goal ? Aim::gift : Aim::ball; };
        pilot.at_pause = [&](unsigned ms) {
            if (ms != 1800) return;
            // A refill pauses three times for 1800 ms. The first of them opens a record with the
            // state before the refill, and the next two are checked against it.
            if (refills.empty() || refills.back().tones == 3)
                refills.push_back({pilot.lives, frtlives, lives_row(), status(), xfrt, yfrt});
            Refill& r = refills.back();
            ++r.tones;
            EXPECT_EQ(lives_row(), r.row_before) << "the row changes only after the tones";
            EXPECT_EQ(status(), r.status_before) << "so does the status line";
        };
        pilot.at_tick = [&] {
            // Each refill is checked once, at the first tick after its tones, before the figure
            // can move further away.
            if (refills.empty() || refills.back().checked) return;
            Refill& r = refills.back();
            r.checked = true;
            EXPECT_EQ(points % 15, 0);
            EXPECT_EQ(frtlives, 2);
            EXPECT_EQ(lives_row(), (std::vector<bool>{false, true, true}));
            EXPECT_LE(std::abs(xfrt - r.x) + std::abs(yfrt - r.y), 2.5f) << "at most its one step from the catch";
            EXPECT_GT(count(LIGHTCYAN, int(xfrt), int(yfrt), int(xfrt) + 19, int(yfrt) + 34), 50);
            const auto& tones = screen.tones();
            ASSERT_GE(tones.size(), 3u);
            // The newest three tones belong to this refill; those of an earlier one come before
            // them in the list.
            for (std::size_t i = tones.size() - 3; i < tones.size(); ++i) {
                EXPECT_EQ(tones[i].hz, 1900u);
                EXPECT_EQ(tones[i].end_ms - tones[i].start_ms, 1800u);
                if (i + 1 < tones.size()) {
                    EXPECT_EQ(tones[i + 1].start_ms - tones[i].end_ms, 50u);
                }
            }
        };
        EXPECT_EQ(pilot.play(), 0);
        return refills.size() == 2 && refills[0].life == 1 && refills[1].life == 3;
    })) << "no game with a catch in the first and the third life";
    EXPECT_EQ(refills[0].lives_before, 2);
    EXPECT_EQ(refills[0].row_before, (std::vector<bool>{false, true, true}));
    // The first refill finds two spare lives and leaves two. The second and third lives use these
    // up, so the next refill raises the count from 0 to 2, and 3 + 2 = 5 lives are played.
    EXPECT_EQ(refills[1].lives_before, 0);
    EXPECT_EQ(refills[1].row_before, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(refills[0].checked && refills[1].checked);
    EXPECT_EQ(pilot.lives, 5) << "the third life's refill grants two more";
    EXPECT_EQ(pilot.ended, 5);
}

// The first life starts at power 1 and keeps clear of gift and balls.
TEST_F(GamePlay, ABallOnTheGiftAtPowerOneLaughsAndEndsTheLife) {
    ball laugher{};
    Frame during, status_at_end;
    int pauses = 0, ticks_after = 0, power_at_end = -1, points_at_end = -1;
    ASSERT_TRUE(played([&] {
        pauses = ticks_after = 0;
        pilot.at_start = [&] {
            // With a single unit of power, the one that the ball takes brings it to 0 and ends the
            // life.
            if (pilot.lives == 1) frtpower = 1;
        };
        pilot.aim = [&] { return pilot.lives == 1 ? Aim::clear : Aim::ball; };
        pilot.at_pause = [&](unsigned ms) {
            if (ms != 3000 || pilot.lives != 1) return;
            ++pauses;
            // The result is copied as a ball below, so it must be neither null nor the marker for
            // the figure. A failed ASSERT leaves only this hook, not the test.
            ball* t = knockgift();
            ASSERT_NE(t, nullptr);
            ASSERT_NE(t, frtmarker);
            laugher = *t;
            during = grab(0, 0, 639, 479);
        };
        pilot.at_tick = [&] {
            // Adds 0 at each tick before the face and 1 at each tick after it, so a sum of 0 means
            // that no tick followed.
            if (pilot.lives == 1) ticks_after += pauses;
        };
        pilot.at_end = [&] {
            if (pilot.ended != 1) return;
            power_at_end = frtpower;
            points_at_end = points;
            status_at_end = status();
        };
        pilot.play();
        return pauses == 1;
    })) << "no game in which a ball reached the gift first";
    EXPECT_EQ(ticks_after, 0) << "the life ends in the tick of the face";
    EXPECT_EQ(power_at_end, 0);
    // Zero means that a face was drawn and is fully visible in the grab; a ball without a face
    // would give -1.
    EXPECT_EQ(unlit_face(laugher, during), 0);
    EXPECT_EQ(status_at_end, showing("Points  " + std::to_string(points_at_end), "Power  0"));
}

TEST_F(GamePlay, ABallThatReachesTheFigureKeepsItsFaceUntilTheSpaceBar) {
    ball laugher{};
    Frame at_space;
    int power = 0;
    ASSERT_TRUE(played([&] {
        laugher = {};
        pilot.aim = [] { return Aim::ball; };
        pilot.at_end = [&] {
            if (pilot.ended != 1) return;
            power = frtpower;
            // The ball is copied while the life's balls still exist. If the life ended with no
            // ball at the figure, the radius stays 0 and played() tries another game.
            if (ball* t = knockfrt()) laugher = *t;
            at_space = grab(0, 0, 639, 479);
        };
        pilot.play();
        return laugher.rad > 0;
    }));
    EXPECT_GT(power, 0) << "the life ended on the ball, not on power";
    EXPECT_EQ(unlit_face(laugher, at_space), 0);
}

}  // namespace
