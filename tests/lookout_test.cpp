// What is shown around the picture, read off whole games that the pilot
// plays: the pace after '+', and the standing (status line, lives to come,
// the prompt waited at) as the game shows it.
#include "program/lookout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/flow/flow.h"
#include "platform/demo/file.h"
#include "platform/demo/recorder.h"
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
        if (s.playing) {
            EXPECT_TRUE(s.power > 0 || !s.prompt.empty());
        }
    }
    const std::vector<std::pair<std::string, int>> expected = {
        {"Press Space bar !", 2}, {"Press Space bar !", 1}, {"Press Space bar !", 0}, {"Play again(Y/N)?", 0}};
    EXPECT_EQ(prompts, expected);
}

// A game with a refill, '+' pressed past the fastest pace and bounces: the
// captions said, and every tone the game sounds still sounds.
struct Heard {
    std::vector<std::string> captions;
    std::vector<unsigned> tones;
};

Heard captions_of_a_game(headless::Backend& screen, bool bounces) {
    Pilot pilot{screen};
    pilot.at_start = [&] {
        if (pilot.lives == 1) points = 14;
    };
    pilot.aim = [] { return points < 15 ? Aim::gift : Aim::ball; };
    int pressed = 0;
    pilot.at_tick = [&] {
        if (pressed++ < 61) screen.type_at(screen.now(), U"+");
    };
    program::Lookout lookout(pilot);
    Heard heard;
    lookout.at_caption = [&](const std::string& caption) { heard.captions.push_back(caption); };
    lookout.bounce_captions = bounces;
    EXPECT_EQ(device::run(lookout, tarvune::main), 0);
    for (const headless::Tone& t : screen.tones()) heard.tones.push_back(t.hz);
    return heard;
}

long times(const std::vector<std::string>& v, const char* what) { return std::count(v.begin(), v.end(), what); }
long times(const std::vector<unsigned>& v, unsigned hz) { return std::count(v.begin(), v.end(), hz); }

TEST_F(Lookout, CaptionsTheSpeakersTonesWithoutTheBounces) {
    const Heard heard = captions_of_a_game(screen, false);
    EXPECT_EQ(times(heard.captions, "[speed limit]"), 1);
    EXPECT_EQ(times(heard.tones, 3000), 1);
    EXPECT_EQ(times(heard.captions, "[lives refilled]"), 3);
    EXPECT_EQ(times(heard.tones, 1900), 3);
    EXPECT_GT(times(heard.tones, 200), 0) << "the balls bounced";
    EXPECT_EQ(heard.captions.size(), 4u) << "no [bounce] unless asked";
}

TEST_F(Lookout, CaptionsTheBouncesWhenAsked) {
    const Heard heard = captions_of_a_game(screen, true);
    EXPECT_GT(times(heard.tones, 200), 0);
    EXPECT_EQ(times(heard.captions, "[bounce]"), times(heard.tones, 200));
    EXPECT_EQ(times(heard.captions, "[speed limit]"), 1);
}

// A demo recorded with captions on is the demo recorded without: the
// captions are said beside the game, never handed to it.
TEST_F(Lookout, CaptionsLeaveTheDemoAsItIs) {
    const auto recorded = [&](bool captions, int& said) {
        restart();
        Pilot pilot{screen};
        pilot.aim = [] { return Aim::ball; };
        int pressed = 0;
        pilot.at_tick = [&] {
            if (pressed++ < 61) screen.type_at(screen.now(), U"+");
        };
        program::Lookout lookout(pilot);
        if (captions) lookout.at_caption = [&](const std::string&) { ++said; };
        lookout.bounce_captions = captions;
        demo::Recorder recorder(lookout, "tarvune test");
        recorder.stamp_with([&] { return screen.now(); });
        return demo::write(recorder.finish(device::run(recorder, tarvune::main)));
    };
    int with = 0, without = 0;
    const std::string captioned = recorded(true, with);
    EXPECT_GT(with, 1) << "[speed limit] and the bounces";
    EXPECT_EQ(recorded(false, without), captioned);
}

TEST(LookoutCaption, SaysWhatIsReplayedAndHowFast) {
    EXPECT_EQ(program::replay_caption("best 3: 25 points", 1, false), "replay of best 3: 25 points");
    EXPECT_EQ(program::replay_caption("mygame.demo", 8, false), "replay of mygame.demo x8");
    EXPECT_EQ(program::replay_caption("a game", 2, true), "replay of a game x2, paused (Space goes on)");
    EXPECT_EQ(program::replay_caption("slow.demo", 1, false, 20), "replay of slow.demo, assisted x2");
    EXPECT_EQ(program::replay_caption("slow.demo", 4, false, 15), "replay of slow.demo x4, assisted x1.5");
}

}  // namespace
