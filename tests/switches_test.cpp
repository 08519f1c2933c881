// Two switches play a whole game: a scripted player that presses only Space
// and Enter, Space at every wait for a key (Enter at the play-again question)
// and now and then during a life to turn.
#include "program/switches.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/flow/flow.h"
#include "game/state.h"
#include "tests/harness.h"

namespace {

class Switches : public Headless {};

// Presses the switches on `screen` as the game goes.
class Player final : public device::PassThrough {
public:
    Player(headless::Backend& screen, device::Backend& below) : PassThrough(below), headless_(screen) {}

    void wait(unsigned ms, device::Input& input) override {
        if (ini && ms == unsigned(stoptime)) {
            turns.push_back(dirfrt);
            if (++ticks_ % 40 == 0) headless_.type_at(headless_.now(), U" ");
            if (ticks_ % 40 == 20) headless_.key_at(headless_.now(), 13, 28);
        }
        screen_.wait(ms, input);
    }
    bool wait_input(device::Input& input) override {
        if (frtlives < 0)
            headless_.key_at(headless_.now(), 13, 28);
        else
            headless_.type_at(headless_.now(), U" ");
        return screen_.wait_input(input);
    }

    std::vector<int> turns;  // the figure's direction at each tick

private:
    headless::Backend& headless_;
    int ticks_ = 0;
};

TEST_F(Switches, SpaceAndEnterPlayAWholeGameByQuarterTurns) {
    program::Lookout lookout(screen);
    program::Switches switches(lookout);
    lookout.at_standing = [&](const program::Standing& s) { switches.at(s); };
    Player player(screen, switches);
    EXPECT_EQ(device::run(player, tarvune::main), 0) << "Enter answered N";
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

}  // namespace
