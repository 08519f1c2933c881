// The switches: what a press of each gives at each standing of the game, and
// when, on the layer's clock; and scripted players that press only one
// switch, or two, and play a whole game to its end by quarter turns.
#include "program/switches.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/flow/flow.h"
#include "game/state.h"
#include "tests/harness.h"

namespace {

class Switches : public Headless {};

constexpr unsigned kLongMs = 500;
constexpr unsigned char kSpaceScan = 57;

program::Switches on(headless::Backend& screen) {
    return program::Switches(
        screen, [&screen] { return screen.now(); }, kLongMs);
}

// A keystroke the game was given, and when.
struct Given {
    std::uint64_t at;
    unsigned char ascii, scan;
    bool operator==(const Given&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Given& g) {
    return out << "(" << int(g.ascii) << "," << int(g.scan) << " at " << g.at << " ms)";
}

struct Game final : device::Input {
    explicit Game(const headless::Backend& screen) : screen_(screen) {}
    void key(unsigned char ascii, unsigned char scan) override { given.push_back({screen_.now(), ascii, scan}); }
    void text(char32_t) override { ADD_FAILURE() << "a switch types no text"; }
    void quit() override {}
    std::vector<Given> given;

private:
    const headless::Backend& screen_;
};

const program::Standing kTitle{}, kPressSpace{true, 0, 5, 2, "Press Space bar !"}, kPlaying{true, 0, 5, 2, ""},
    kPlayAgain{true, 3, 0, 0, "Play again(Y/N)?"};
constexpr Given kRight{0, 0, 77}, kDown{0, 0, 80}, kUp{0, 0, 72};

Given at(std::uint64_t ms, Given k) { return k.at = ms, k; }

// Waits `ms` in delays of 10 ms, each ending where scripted input arrives.
void run_for(program::Switches& switches, Game& game, unsigned ms) {
    for (unsigned waited = 0; waited < ms; waited += 10) switches.wait(10, game);
}

TEST_F(Switches, EachPressOfTheFirstSwitchGivesWhatItMeansWhenItShould) {
    const struct Case {
        const char* name;
        program::Standing standing;
        unsigned hold_ms;
        std::vector<Given> given;  // at milliseconds since the press
    } cases[] = {
        // Releases fall where a key wait looks again (every 20 ms while a switch is held).
        {"at the title, Space as it goes down", kTitle, 900, {{0, ' ', kSpaceScan}}},
        {"at the end of a life too", kPressSpace, 100, {{0, ' ', kSpaceScan}}},
        {"a brief press turns clockwise as it is let go", kPlaying, 120, {at(120, kDown)}},
        {"just short of the long press", kPlaying, kLongMs - 20, {at(kLongMs - 20, kDown)}},
        {"held, counter-clockwise as the hold is long enough", kPlaying, kLongMs + 10, {at(kLongMs, kUp)}},
        {"and letting go later adds nothing", kPlaying, 1400, {at(kLongMs, kUp)}},
        {"play again: a brief press is Y", kPlayAgain, 80, {{80, 'y', 21}}},
        {"a long press N", kPlayAgain, 1000, {{kLongMs, 'n', 49}}},
    };
    constexpr std::uint64_t kPressAt = 10;
    for (const Case& c : cases) {
        // The same through delays and through key waits.
        for (const bool key_wait : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (key_wait ? ", at a key wait" : ", through delays"));
            restart();
            dirfrt = 1;  // going right
            program::Switches switches = on(screen);
            switches.at(c.standing);
            Game game(screen);
            screen.type_at(kPressAt, U" ");
            for (unsigned repeat = 100; repeat < c.hold_ms; repeat += 100) screen.type_at(kPressAt + repeat, U" ");
            screen.release_at(kPressAt + c.hold_ms, ' ', kSpaceScan);
            if (key_wait)
                while (switches.wait_input(game)) {}
            else
                run_for(switches, game, 2000);
            std::vector<Given> given = c.given;
            for (Given& g : given) g.at += kPressAt;
            EXPECT_EQ(game.given, given);
        }
    }
}

TEST_F(Switches, APressHeldWhenAPromptComesOrGoesGivesNothing) {
    program::Switches switches = on(screen);
    Game game(screen);
    switches.at(kPlaying);
    screen.type_at(10, U" ");
    screen.release_at(300, ' ', kSpaceScan);
    run_for(switches, game, 100);
    switches.at(kPressSpace);  // a ball ended the life
    run_for(switches, game, 1000);
    EXPECT_TRUE(game.given.empty()) << game.given.front();
    screen.type_at(1200, U" ");
    run_for(switches, game, 200);
    EXPECT_EQ(game.given, (std::vector<Given>{{1200, ' ', kSpaceScan}})) << "the next press is Space";
}

TEST_F(Switches, ALongPressIsGivenAsItComesDueWithinALongerDelay) {
    program::Switches switches = on(screen);
    Game game(screen);
    switches.at(kPlayAgain);
    screen.type_at(10, U" ");
    screen.release_at(1500, ' ', kSpaceScan);
    switches.wait(10, game);
    switches.wait(3000, game);  // a ball laughing
    EXPECT_EQ(game.given, (std::vector<Given>{{10 + kLongMs, 'n', 49}}));
    EXPECT_EQ(screen.now(), 3010u) << "the delay kept its length";
}

TEST_F(Switches, TheSecondSwitchTurnsCounterClockwiseAtOnceAndOtherKeysGoThrough) {
    dirfrt = 3;  // going left
    program::Switches switches = on(screen);
    Game game(screen);
    switches.at(kPlaying);
    screen.key_at(10, 13, 28);
    screen.key_at(20, 13, 28);
    screen.key_at(30, '+', 78);
    screen.type_at(40, U" ");
    screen.release_at(60, ' ', kSpaceScan);
    run_for(switches, game, 100);
    EXPECT_EQ(game.given, (std::vector<Given>{at(10, kDown), at(20, kRight), {30, '+', 78}, at(60, kDown)}))
        << "each turn goes on from the last arrow given";
}

// Presses the switches as a player would when the game waits for one, and
// now and then during a life to turn: Space briefly or held (`one_switch`),
// or Space briefly and Enter.
class Player final : public device::PassThrough {
public:
    Player(headless::Backend& screen, device::Backend& below, bool one_switch)
        : PassThrough(below), headless_(screen), one_switch_(one_switch) {}

    void wait(unsigned ms, device::Input& input) override {
        if (ini && ms == unsigned(stoptime)) {
            turns.push_back(dirfrt);
            if (++ticks_ % 40 == 0) press(false);
            if (ticks_ % 40 == 20) press(true);
        }
        screen_.wait(ms, input);
    }
    bool wait_input(device::Input& input) override {
        if (headless_.keys_left() == 0) press(frtlives < 0);
        return screen_.wait_input(input);
    }

    std::vector<int> turns;  // the figure's direction at each tick

private:
    // A brief press of Space, or counter-clockwise (N at the play-again question).
    void press(bool counter) {
        const std::uint64_t now = headless_.now();
        if (counter && !one_switch_) return headless_.key_at(now, 13, 28);
        headless_.type_at(now, U" ");
        headless_.release_at(now + (counter ? 2 * kLongMs : kLongMs / 5), ' ', kSpaceScan);
    }

    headless::Backend& headless_;
    bool one_switch_;
    int ticks_ = 0;
};

TEST_F(Switches, OneSwitchOrTwoPlayAWholeGameByQuarterTurns) {
    for (const bool one_switch : {true, false}) {
        SCOPED_TRACE(one_switch ? "Space alone, brief and held" : "Space and Enter");
        restart();
        program::Switches switches = on(screen);
        program::Lookout lookout(switches);
        lookout.at_standing = [&](const program::Standing& s) { switches.at(s); };
        Player player(screen, lookout, one_switch);
        EXPECT_EQ(device::run(player, tarvune::main), 0) << "N answered the play-again question";
        EXPECT_LT(frtlives, 0) << "the game went to its end";
        int clockwise = 0, counter = 0;
        for (std::size_t i = 1; i < player.turns.size(); ++i) {
            const int from = player.turns[i - 1], to = player.turns[i];
            if (from == to) continue;
            if (to == from % 4 + 1)
                ++clockwise;
            else if (to == (from + 2) % 4 + 1)
                ++counter;
            else
                ADD_FAILURE() << "from " << from << " to " << to << " at tick " << i << ": not a quarter turn";
        }
        EXPECT_GT(clockwise, 2);
        EXPECT_GT(counter, 2);
    }
}

}  // namespace
