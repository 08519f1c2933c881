// Whole games on the headless screen, played by a pilot that answers every
// wait for a key, steers the figure and looks at the game whenever it pauses.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/effects/effects.h"
#include "game/figure/figure.h"
#include "game/flow/flow.h"
#include "platform/headless/headless.h"
#include "platform/host.h"
#include "tests/harness.h"

namespace {

// The headless screen, with the game's delays and key waits shown to the
// pilot first.
class Pilot final : public device::Backend {
public:
    explicit Pilot(headless::Backend& screen) : screen_(screen) {}
    std::function<void(unsigned ms, device::Input&)> on_delay;
    std::function<void(device::Input&)> on_key_wait;

    bool open(std::string& why) override { return screen_.open(why); }
    void close() override { screen_.close(); }
    void frame(const std::uint8_t* p, std::span<const device::Rect> r) override { screen_.frame(p, r); }
    void frame_paced(const std::uint8_t* p, std::span<const device::Rect> r) override { screen_.frame_paced(p, r); }
    void poll(device::Input& in) override { screen_.poll(in); }
    void wait(unsigned ms, device::Input& in) override {
        on_delay(ms, in);
        screen_.wait(ms, in);
    }
    bool wait_input(device::Input& in) override {
        on_key_wait(in);
        return true;
    }
    std::int64_t seconds() override { return screen_.seconds(); }
    void tone(unsigned hz) override { screen_.tone(hz); }
    void text(std::string_view utf8) override { screen_.text(utf8); }
    int console_key() override { return screen_.console_key(); }

private:
    headless::Backend& screen_;
};

// What the figure is steered to.
enum class Aim {
    gift,   // the gift, round the balls
    clear,  // away from the balls and the gift
    ball,   // the first ball of the list
};

class Game : public Playfield {
protected:
    Pilot pilot{screen};
    int lives = 0;  // lives started
    int ended = 0;  // lives ended
    int ticks = 0;
    std::function<Aim()> aim = [] { return Aim::gift; };
    std::function<void()> at_start, at_tick, at_end;
    std::function<void(unsigned)> at_pause;  // a delay that is not a tick's

    // Games from one clock second after another, until `game` says that the
    // pilot brought about what the test needs. The pilot can lose where a
    // player would; the game's rules are checked whatever it brings about.
    bool played(const std::function<bool()>& game) {
        for (int i = 0; i < 10; ++i) {
            restart();
            screen.set_start_seconds(1000000 + 7 * i);
            if (game()) return true;
        }
        return false;
    }

    // One game, with N at its prompt.
    Outcome play() {
        lives = ended = ticks = 0;
        bool titled = false;
        pilot.on_key_wait = [&](device::Input& in) {
            if (!titled) {
                titled = true;
            } else if (!ini) {
                in.key('n', 0);
                return;
            } else if (message_shown()) {
                ++ended;
                if (at_end) at_end();
            } else {
                ++lives;
                if (at_start) at_start();
            }
            in.key(' ', 0);
        };
        pilot.on_delay = [&](unsigned ms, device::Input& in) {
            if (ms != unsigned(stoptime)) {
                if (at_pause) at_pause(ms);
                return;
            }
            if (++ticks > kMostTicks) {
                ADD_FAILURE() << "the game never ends";
                in.key(27, 0);
                return;
            }
            if (at_tick) at_tick();
            const int dir = steer(aim());
            if (dir && dir != dirfrt) in.key(0, kArrows[dir]);
        };
        return {device::run(pilot, tarvune::main), screen.starved()};
    }

    // "Press Space bar !", under the status line.
    bool message_shown() const { return count(WHITE, 275, 26, 410, 33) > 0; }

    // The lives row, left to right: which places show a lit figure.
    std::vector<bool> lives_row() const {
        std::vector<bool> lit;
        for (int x : {549, 574, 599}) lit.push_back(count(LIGHTCYAN, x, 0, x + 19, 34) > 0);
        return lit;
    }

    // The pixels of a face on this ball that a whole screen, as grabbed,
    // does not show in white; -1 for a ball with no face.
    int unlit_face(ball b, const std::vector<std::uint8_t>& shown) {
        restart();
        scene([&] {
            b.next = nullptr;
            setcolor(WHITE);
            laugh(&b);
        });
        const auto face = grab(0, 0, 639, 479);
        if (std::count(face.begin(), face.end(), WHITE) < 50) return -1;
        int unlit = 0;
        for (std::size_t i = 0; i < face.size(); ++i) unlit += face[i] == WHITE && shown[i] != WHITE;
        return unlit;
    }

private:
    static constexpr int kMostTicks = 100000;
    static constexpr int kAhead = 12;
    static constexpr double kMargin = 6;
    static constexpr unsigned char kArrows[5] = {0, 77, 80, 75, 72};  // right, down, left, up

    static int steer(Aim a) {
        if (a == Aim::ball) return toward(ini->x - 10, ini->y - 17, 0, 0);
        if (a == Aim::gift)
            for (int dir : {toward(xgift, ygift, 20, 0), toward(xgift, ygift, 0, 35)})
                if (dir && room(dir, false) > kMargin) return dir;
        int best = dirfrt;
        for (int dir = 1; dir <= 4; ++dir)
            if (room(dir, a == Aim::clear) > room(best, a == Aim::clear)) best = dir;
        return best;
    }

    // Sideways while the columns are `across` or more apart, then up or down
    // while the rows are `down` or more apart; 0 once there.
    static int toward(float x, float y, float across, float down) {
        if (std::abs(x - xfrt) >= std::max(across, 1.0f)) return x > xfrt ? 1 : 3;
        if (std::abs(y - yfrt) >= std::max(down, 1.0f)) return y > yfrt ? 2 : 4;
        return 0;
    }

    // A position mirrored back between two walls.
    static double fold(double v, double lo, double hi) {
        if (v < lo) return 2 * lo - v;
        if (v > hi) return 2 * hi - v;
        return v;
    }

    // The least room between the figure box and a ball's outline (and the
    // gift, if `gift`) over the next ticks, the figure heading `dir` and the
    // balls flying straight on.
    static double room(int dir, bool gift) {
        const double dx[5] = {0, 2.5, 0, -2.5, 0}, dy[5] = {0, 0, 2.5, 0, -2.5};
        double least = 1e9, x = xfrt, y = yfrt;
        for (int t = 1; t <= kAhead; ++t) {
            x = std::clamp(x + dx[dir], double(MINX + 2), double(MAXX - 22));
            y = std::clamp(y + dy[dir], double(MINY + 2), double(MAXY - 37));
            for (const ball* b = ini; b; b = b->next) {
                const double bx = fold(b->x + t * std::cos(b->ang) * b->speed, MINX + b->rad, MAXX - b->rad);
                const double by = fold(b->y - t * std::sin(b->ang) * b->speed, MINY + b->rad, MAXY - b->rad);
                const double ex = std::max({x - bx, 0.0, bx - (x + 19)});
                const double ey = std::max({y - by, 0.0, by - (y + 34)});
                least = std::min(least, std::hypot(ex, ey) - b->rad);
            }
            if (gift) least = std::min(least, std::max(std::abs(x - xgift) - 20, std::abs(y - ygift) - 35));
        }
        return least;
    }
};

TEST_F(Game, CatchingGiftsScoresPointsAndPowerAndMovesTheGift) {
    int goal = 0, catches = 0;
    struct Seen {
        int points, power;
        float xgift, ygift;
    } last{};
    ASSERT_TRUE(played([&] {
        catches = 0;
        at_start = [&] {
            goal = points + 3;
            last = {points, frtpower, xgift, ygift};
        };
        aim = [&] { return points < goal ? Aim::gift : Aim::ball; };
        at_tick = [&] {
            if (points != last.points) {
                ++catches;
                EXPECT_EQ(points, last.points + 1);
                EXPECT_EQ(frtpower, last.power + 1);
                EXPECT_FALSE(xgift == last.xgift && ygift == last.ygift) << "the gift moves";
            }
            last = {points, frtpower, xgift, ygift};
        };
        auto out = play();
        EXPECT_EQ(out.status, 0);
        return catches >= 9;
    })) << "no game with three catches in each life";
    EXPECT_EQ(lives, 3);
    EXPECT_EQ(ended, 3);
    EXPECT_EQ(points, catches);
    const auto shown = status();
    EXPECT_EQ(shown, showing("Points  " + std::to_string(points), "Power  " + std::to_string(frtpower)));
}

// The first and the third life start one point short of the next fifteen,
// and one catch is sought in each.
TEST_F(Game, EveryFifteenthPointSoundsThreeTonesAndGrantsTwoMoreLives) {
    struct Refill {
        int life, lives_before;
        std::vector<bool> row_before;
        std::vector<std::uint8_t> status_before;
        float x, y;
        int tones = 0;
        bool checked = false;
    };
    std::vector<Refill> refills;
    int goal = 0;
    ASSERT_TRUE(played([&] {
        refills.clear();
        at_start = [&] {
            if (lives == 1 || lives == 3) points = (points / 15 + 1) * 15 - 1;
            goal = points + 1;
        };
        aim = [&] { return points < goal ? Aim::gift : Aim::ball; };
        at_pause = [&](unsigned ms) {
            if (ms != 1800) return;
            if (refills.empty() || refills.back().tones == 3)
                refills.push_back({lives, frtlives, lives_row(), status(), xfrt, yfrt});
            Refill& r = refills.back();
            ++r.tones;
            EXPECT_EQ(lives_row(), r.row_before) << "the row changes only after the tones";
            EXPECT_EQ(status(), r.status_before) << "so does the status line";
        };
        at_tick = [&] {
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
            for (std::size_t i = tones.size() - 3; i < tones.size(); ++i) {
                EXPECT_EQ(tones[i].hz, 1900u);
                EXPECT_EQ(tones[i].end_ms - tones[i].start_ms, 1800u);
                if (i + 1 < tones.size()) {
                    EXPECT_EQ(tones[i + 1].start_ms - tones[i].end_ms, 50u);
                }
            }
        };
        auto out = play();
        EXPECT_EQ(out.status, 0);
        return refills.size() == 2 && refills[0].life == 1 && refills[1].life == 3;
    })) << "no game with a catch in the first and the third life";
    EXPECT_EQ(refills[0].lives_before, 2);
    EXPECT_EQ(refills[0].row_before, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(refills[1].lives_before, 0);
    EXPECT_EQ(refills[1].row_before, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(refills[0].checked && refills[1].checked);
    EXPECT_EQ(lives, 5) << "the third life's refill grants two more";
    EXPECT_EQ(ended, 5);
}

// The first life starts at power 1 and keeps clear of gift and balls.
TEST_F(Game, ABallOnTheGiftAtPowerOneLaughsAndEndsTheLife) {
    ball laugher{};
    std::vector<std::uint8_t> during, status_at_end;
    int pauses = 0, ticks_after = 0, power_at_end = -1, points_at_end = -1;
    ASSERT_TRUE(played([&] {
        pauses = ticks_after = 0;
        at_start = [&] {
            if (lives == 1) frtpower = 1;
        };
        aim = [&] { return lives == 1 ? Aim::clear : Aim::ball; };
        at_pause = [&](unsigned ms) {
            if (ms != 3000 || lives != 1) return;
            ++pauses;
            ball* t = knockgift();
            ASSERT_NE(t, nullptr);
            ASSERT_NE(t, frtmarker);
            laugher = *t;
            during = grab(0, 0, 639, 479);
        };
        at_tick = [&] {
            if (lives == 1) ticks_after += pauses;
        };
        at_end = [&] {
            if (ended != 1) return;
            power_at_end = frtpower;
            points_at_end = points;
            status_at_end = status();
        };
        play();
        return pauses == 1;
    })) << "no game in which a ball reached the gift first";
    EXPECT_EQ(ticks_after, 0) << "the life ends in the tick of the face";
    EXPECT_EQ(power_at_end, 0);
    EXPECT_EQ(unlit_face(laugher, during), 0);
    EXPECT_EQ(status_at_end, showing("Points  " + std::to_string(points_at_end), "Power  0"));
}

TEST_F(Game, ABallThatReachesTheFigureKeepsItsFaceUntilTheSpaceBar) {
    ball laugher{};
    std::vector<std::uint8_t> at_space;
    int power = 0;
    ASSERT_TRUE(played([&] {
        laugher = {};
        aim = [] { return Aim::ball; };
        at_end = [&] {
            if (ended != 1) return;
            power = frtpower;
            if (ball* t = knockfrt()) laugher = *t;
            at_space = grab(0, 0, 639, 479);
        };
        play();
        return laugher.rad > 0;
    }));
    EXPECT_GT(power, 0) << "the life ended on the ball, not on power";
    EXPECT_EQ(unlit_face(laugher, at_space), 0);
}

}  // namespace
