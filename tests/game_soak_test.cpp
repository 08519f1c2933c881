// Whole games under seeded storms of keys, the promises of the rules
// checked at every wait. The pilot steers for the gift between storms, so
// that refills come about too; storms bring arrows, '+', '-', spaces, Y and
// N, odd and extended keys, in bursts longer than the key queue.
//
// Short by default. The long form is set from the environment, and prints
// the ticks, games, lives, refills and seeds it played:
//   TARVUNE_SOAK_TICKS=10000000 TARVUNE_SOAK_SEEDS=1,2,3,4 build/tests/tarvune_tests --gtest_filter='GameSoak.*'
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/balls/balls.h"
#include "game/state.h"
#include "tests/harness.h"
#include "tests/pilot.h"

namespace {

constexpr std::uint64_t kShortTicks = 40000;
constexpr int kRunTicks = 60000;  // then ESC, and the next run
constexpr float kTwoPi = 6.2831855f;

std::uint64_t ticks_wanted() {
    const char* set = std::getenv("TARVUNE_SOAK_TICKS");
    return set ? std::strtoull(set, nullptr, 10) : kShortTicks;
}

std::vector<unsigned> seeds_wanted() {
    const char* set = std::getenv("TARVUNE_SOAK_SEEDS");
    std::vector<unsigned> seeds;
    std::stringstream list(set ? set : "1");
    for (std::string item; std::getline(list, item, ',');) seeds.push_back(unsigned(std::stoul(item)));
    return seeds;
}

struct Tally {
    std::uint64_t ticks = 0;
    int runs = 0, games = 0, lives = 0, refills = 0;
};

class GameSoak : public Playfield {
protected:
    Pilot pilot{screen};
    std::mt19937 random;
    Tally tally;
    int run_ticks = 0;
    int refill_tones = 0;

    int roll(int n) { return int(random() % unsigned(n)); }

    // One storm: a burst of keys, delivered at once.
    void storm() {
        static const Key kKeys[] = {{0, 72},  {0, 80},  {0, 75},  {0, 77},  {'+', 0}, {'-', 0},
                                    {' ', 0}, {'y', 0}, {'Y', 0}, {'n', 0}, {'N', 0}};
        const int length = 1 + roll(40);
        for (int i = 0; i < length; ++i) {
            Key k = kKeys[roll(int(std::size(kKeys)))];
            if (roll(8) == 0) k = {static_cast<unsigned char>(1 + roll(255)), 0};  // any code
            if (roll(16) == 0) k = {0, static_cast<unsigned char>(roll(256))};     // any extended key
            if (k.ascii == 27) k.ascii = 'x';                                      // ESC only ends a run
            screen.key_at(screen.now(), k.ascii, k.scan);
        }
    }

    void maybe_storm() {
        if (roll(40) == 0) storm();
    }

    static bool passes_the_wall_tests(float x, float y, float rad) {
        return std::trunc(double(x) + rad) < MAXX && std::trunc(double(x) - rad) > MINX &&
               std::trunc(double(y) + rad) < MAXY && std::trunc(double(y) - rad) > MINY;
    }

    // During a life: three balls of radius 20, 50, 70 in that order, drawn
    // inside the walls, headings in range; the figure box clear of the
    // frame (placed, it may reach to one pixel short of it);
    // the heap holding just the balls; the lives row showing frtlives.
    void check_life() {
        const float radii[] = {20, 50, 70};
        int n = 0;
        for (const ball* b = ini; b; b = b->next, ++n) {
            if (n < 3) {
                EXPECT_EQ(b->rad, radii[n]) << "ball " << n;
            }
            EXPECT_TRUE(b->ang >= 0 && b->ang <= kTwoPi) << b->ang;
            EXPECT_TRUE(passes_the_wall_tests(b->lastx, b->lasty, b->rad)) << b->lastx << ", " << b->lasty;
        }
        EXPECT_EQ(n, 3);
        EXPECT_EQ(device::live_allocations(), 3u);
        EXPECT_TRUE(xfrt > MINX + 1 && xfrt + 19 <= MAXX - 2) << xfrt;
        EXPECT_TRUE(yfrt > MINY + 1 && yfrt + 34 <= MAXY - 2) << yfrt;
        EXPECT_TRUE(stoptime >= 0 && stoptime <= 256) << stoptime;
        EXPECT_GE(frtpower, 0);
        EXPECT_TRUE(frtlives >= 0 && frtlives <= 2) << frtlives;
        const auto row = lives_row();
        for (int place = 0; place < 3; ++place) EXPECT_EQ(row[place], place >= 3 - frtlives) << "place " << place;
    }

    // Between games: nothing left of the lives but the prompt, no heap.
    void check_prompt() {
        EXPECT_EQ(ini, nullptr);
        EXPECT_EQ(device::live_allocations(), 0u);
        const int prompt_x = MAXX / 2 - 64, prompt_y = MAXY / 2;
        int stray = count(WHITE, MINX + 1, MINY + 1, MAXX - 1, MAXY - 1) +
                    count(LIGHTCYAN, MINX + 1, MINY + 1, MAXX - 1, MAXY - 1) +
                    count(LIGHTRED, MINX + 1, MINY + 1, MAXX - 1, MAXY - 1);
        stray -= count(WHITE, prompt_x, prompt_y, prompt_x + 127, prompt_y + 7);
        EXPECT_EQ(stray, 0) << "left in the playfield after the last life";
    }

    void hook_up() {
        pilot.at_start = [&] {
            ++tally.lives;
            if (points == 0 && frtlives == 2) ++tally.games;
            check_life();
            EXPECT_GT(frtpower, 0);
            maybe_storm();
        };
        pilot.at_tick = [&] {
            ++tally.ticks;
            check_life();
            EXPECT_GT(frtpower, 0) << "a life goes on only while there is power";
            if (++run_ticks == kRunTicks) screen.key_at(screen.now(), 27, 0);
            maybe_storm();
        };
        pilot.at_pause = [&](unsigned ms) {
            if (ms == 1800 && ++refill_tones % 3 == 0) ++tally.refills;
            maybe_storm();
        };
        pilot.at_end = [&] {
            EXPECT_GE(frtpower, 0);
            maybe_storm();
        };
        pilot.at_prompt = [&]() -> unsigned char {
            check_prompt();
            return run_ticks < kRunTicks && roll(4) != 0 ? 'y' : 'n';
        };
        // Mostly after the gift; now and then straight at a ball, which ends lives sooner.
        pilot.aim = [&] { return roll(200) == 0 ? Aim::ball : Aim::gift; };
    }
};

TEST_F(GameSoak, StormsOfKeysKeepEveryPromiseOfTheRules) {
    const std::uint64_t wanted = ticks_wanted();
    const std::vector<unsigned> seeds = seeds_wanted();
    ASSERT_FALSE(seeds.empty());
    for (unsigned seed : seeds) {
        random.seed(seed);
        const std::uint64_t until = tally.ticks + wanted / seeds.size();
        while (tally.ticks < until && !HasFailure()) {
            restart();
            screen.set_start_seconds(1000000 + std::int64_t(random() % 100000));
            hook_up();
            run_ticks = 0;
            ++tally.runs;
            const int status = pilot.play();
            EXPECT_EQ(status, 0);
        }
    }
    std::string list;
    for (unsigned seed : seeds) {
        if (!list.empty()) list += ',';
        list += std::to_string(seed);
    }
    std::printf("soak: %llu ticks, %d runs, %d games, %d lives, %d refills, seeds %s\n",
                static_cast<unsigned long long>(tally.ticks), tally.runs, tally.games, tally.lives, tally.refills,
                list.c_str());
    EXPECT_GT(tally.games, 0);
}

}  // namespace
