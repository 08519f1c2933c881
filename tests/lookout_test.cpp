// What is shown around the picture, read off whole games that the pilot
// plays: the pace after '+', and the standing (status line, lives to come,
// the prompt waited at) as the game shows it.
#include "program/lookout.h"

#include <string>
#include <vector>

#include "game/flow/flow.h"
#include "tests/harness.h"
#include "tests/pilot.h"

namespace {

class Lookout : public Headless {};

TEST_F(Lookout, ReadsThePaceAndTheStandingOffTheGame) {
    Pilot pilot{screen};
    pilot.aim = [] { return Aim::ball; };  // three quick lives
    bool typed = false;
    pilot.at_tick = [&] {
        if (!typed) screen.type_at(screen.now(), U"+");
        typed = true;
    };
    program::Lookout lookout(pilot);
    std::vector<int> paces;
    std::vector<program::Standing> seen;
    lookout.at_pace = [&](int ms) { paces.push_back(ms); };
    lookout.at_standing = [&](const program::Standing& s) { seen.push_back(s); };
    EXPECT_EQ(device::run(lookout, tarvune::main), 0);

    EXPECT_EQ(paces, std::vector<int>{59});
    ASSERT_FALSE(seen.empty());
    EXPECT_FALSE(seen.front().playing) << "the title is no play yet";
    EXPECT_EQ(seen.front().prompt, "");
    // Each prompt as it comes, with the lives still to come then.
    std::vector<std::pair<std::string, int>> prompts;
    std::string last;
    for (const program::Standing& s : seen) {
        if (!s.prompt.empty() && s.prompt != last) prompts.emplace_back(s.prompt, s.lives);
        last = s.prompt;
        if (s.playing) EXPECT_EQ(s.power > 0 || !s.prompt.empty(), true);
    }
    const std::vector<std::pair<std::string, int>> expected = {
        {"Press Space bar !", 2}, {"Press Space bar !", 1}, {"Press Space bar !", 0}, {"Play again(Y/N)?", 0}};
    EXPECT_EQ(prompts, expected);
}

TEST(LookoutCaption, SaysWhatIsReplayedAndHowFast) {
    EXPECT_EQ(program::replay_caption("best 3: 25 points", 1, false), "replay of best 3: 25 points");
    EXPECT_EQ(program::replay_caption("mygame.demo", 8, false), "replay of mygame.demo x8");
    EXPECT_EQ(program::replay_caption("a game", 2, true), "replay of a game x2, paused (Space goes on)");
}

}  // namespace
