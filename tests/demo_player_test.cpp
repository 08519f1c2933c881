// Demos recorded and played back on the headless screen: a replay follows
// its recording to the last pixel, and an altered one says where it left it.
#include <algorithm>
#include <functional>
#include <string>

#include "game/flow/flow.h"
#include "game/state.h"
#include "platform/demo/demo.h"
#include "platform/demo/file.h"
#include "platform/demo/player.h"
#include "platform/demo/recorder.h"
#include "platform/demo/unseen.h"
#include "tests/harness.h"

namespace {

class DemoPlayer : public Headless {
protected:
    // A game played from scripted keys: the title, a life steered about
    // with '+', '-', a function key and typed text, and the window closed.
    demo::Demo record(std::int64_t clock = 1700000000, bool checkpoints = true) {
        screen.set_start_seconds(clock);
        screen.key_at(2000, ' ');
        screen.type_at(3000, U"x");
        screen.key_at(3500, 0, 77);
        screen.type_at(4000, U"++-");
        screen.key_at(4500, 0, 59);
        screen.key_at(5000, 0, 72);
        screen.key_at(6000, 0, 75);
        screen.quit_at(9000);
        demo::Recorder recorder(screen, "tarvune test", nullptr, checkpoints);
        const int status = device::run(recorder, tarvune::main);
        return recorder.finish(status);
    }

    // Replays `demo` flat out on a fresh screen whose own clock reads
    // otherwise; what the player says of it.
    std::string replay(const demo::Demo& demo, int* status = nullptr) {
        restart();
        screen.set_start_seconds(5);
        demo::Player player(demo, screen, demo::Player::Pace::flat_out);
        const int s = device::run(player, tarvune::main);
        if (status) *status = s;
        ticks = player.ticks();
        return player.verdict(s);
    }

    std::uint64_t ticks = 0;
};

std::size_t checkpoints_before(const demo::Demo& d, std::size_t index) {
    return std::size_t(std::count_if(d.events.begin(), d.events.begin() + std::ptrdiff_t(index),
                                     [](const demo::Event& e) { return e.kind == demo::Kind::checkpoint; }));
}

std::size_t find(const demo::Demo& d, const std::function<bool(const demo::Event&)>& which) {
    return std::size_t(std::find_if(d.events.begin(), d.events.end(), which) - d.events.begin());
}

TEST_F(DemoPlayer, FollowsTheRecordingToTheLastPixel) {
    const demo::Demo recorded = record();
    const std::uint64_t final_hash = demo::frame_hash(device::pixels());
    const auto is = [&](demo::Kind k) {
        return std::count_if(recorded.events.begin(), recorded.events.end(), [&](auto& e) { return e.kind == k; });
    };
    ASSERT_GT(is(demo::Kind::checkpoint), 50);
    ASSERT_GE(is(demo::Kind::clock), 3);  // balls, figure, gift
    ASSERT_EQ(is(demo::Kind::quit), 1);

    // Through the file format and back, then played on a screen whose clock
    // would place everything elsewhere.
    std::string error;
    const auto reread = demo::read(demo::write(recorded), error);
    ASSERT_TRUE(reread) << error;
    int status = -1;
    EXPECT_EQ(replay(*reread, &status), "");
    EXPECT_EQ(status, recorded.status);
    EXPECT_EQ(ticks, std::uint64_t(is(demo::Kind::checkpoint)));
    EXPECT_EQ(demo::frame_hash(device::pixels()), final_hash);
}

// Each alteration, and where the replay must say it left the recording.
TEST_F(DemoPlayer, AnAlteredDemoIsOutOfStepWhereItWasAltered) {
    const demo::Demo recorded = record();
    const auto arrow = find(recorded, [](auto& e) { return e.kind == demo::Kind::key && e.scan == 72; });
    const auto second_clock =
        find(recorded, [&, n = 0](auto& e) mutable { return e.kind == demo::Kind::clock && ++n == 2; });
    const auto tenth_checkpoint =
        find(recorded, [&, n = 0](auto& e) mutable { return e.kind == demo::Kind::checkpoint && ++n == 10; });
    ASSERT_LT(arrow, recorded.events.size());
    struct Case {
        const char* name;
        std::function<void(demo::Demo&)> alter;
        std::string where;  // what the verdict begins with
        std::string what;
    };
    const Case cases[] = {
        {"key moved by one device call", [&](demo::Demo& d) { ++d.events[arrow].call; },
         "out of step at tick " + std::to_string(checkpoints_before(recorded, arrow)) + ", device call " +
             std::to_string(recorded.events[arrow].call + 1) + ":",
         "the recording has a key at device call " + std::to_string(recorded.events[arrow].call + 1) +
             ", which the replay went past"},
        {"screen hash changed", [&](demo::Demo& d) { d.events[tenth_checkpoint].value ^= 1; },
         "out of step at tick 10, device call " + std::to_string(recorded.events[tenth_checkpoint].call) + ":",
         "the screen differs from the recording"},
        {"clock read a second later", [&](demo::Demo& d) { ++d.events[second_clock].value; },
         "out of step at tick " + std::to_string(checkpoints_before(recorded, second_clock) + 1) + ",",
         "the screen differs from the recording"},
        {"clock read dropped", [&](demo::Demo& d) { d.events.erase(d.events.begin() + std::ptrdiff_t(second_clock)); },
         "out of step at tick " + std::to_string(checkpoints_before(recorded, second_clock)) + ",",
         "the game reads the clock, the recording"},
        {"other exit status", [](demo::Demo& d) { d.status = 1; }, "out of step at tick ",
         "the game ended with status 0, the recording with status 1"},
        {"other final screen", [](demo::Demo& d) { d.final_hash ^= 1; }, "out of step at tick ",
         "the final screen differs"},
        {"more recorded after the end",
         [](demo::Demo& d) {
             d.events.push_back({demo::Kind::key, 0, d.end_call + 5, 'y', 0});
         },
         "out of step at tick ", "the game ended, the recording has a key at device call"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        demo::Demo altered = recorded;
        c.alter(altered);
        const std::string verdict = replay(altered);
        EXPECT_EQ(verdict.rfind(c.where, 0), 0u) << verdict;
        EXPECT_NE(verdict.find(c.what), std::string::npos) << verdict;
        EXPECT_NE(verdict.find("(recorded by tarvune test)"), std::string::npos) << verdict;
    }
}

// A clock the file cannot hold (before 1970) reads as 0 in the game as in
// the demo, which the reader then takes.
TEST_F(DemoPlayer, AClockOutOfRangeReadsAsItsBound) {
    const demo::Demo recorded = record(-100);
    for (const demo::Event& e : recorded.events)
        if (e.kind == demo::Kind::clock) {
            EXPECT_EQ(e.value, 0u);
        }
    std::string error;
    const auto reread = demo::read(demo::write(recorded), error);
    ASSERT_TRUE(reread) << error;
    EXPECT_EQ(replay(*reread), "");
}

// The recorder writes its file as the run goes, the same text as the demo
// it returns; cut anywhere (the process killed), the file replays up to its
// last whole record and says so, never out of step.
TEST_F(DemoPlayer, ARecordingCutShortReplaysUpToItsCut) {
    TempDir dir;
    const std::string path = dir.path + "/game.demo";
    std::string error;
    demo::Output out;
    ASSERT_TRUE(out.open(path, false, error)) << error;
    screen.set_start_seconds(1700000000);
    screen.key_at(2000, ' ');
    screen.key_at(5000, 0, 72);
    screen.quit_at(9000);
    demo::Recorder recorder(screen, "tarvune test", &out);
    const demo::Demo recorded = recorder.finish(device::run(recorder, tarvune::main));
    ASSERT_EQ(recorder.failure(), "");
    const std::string text = demo::write(recorded);
    auto file = demo::load(path, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(demo::write(*file), text);

    for (const std::size_t tick : {1, 10, 60}) {
        std::size_t at = 0;
        for (std::size_t n = 0; n < tick; ++n) at = text.find("\nc ", at + 1);
        ASSERT_NE(at, std::string::npos);
        for (const std::size_t cut : {at + 1 + text.substr(at + 1).find('\n') + 1, at + 5}) {
            SCOPED_TRACE(testing::Message() << "cut at byte " << cut << ", tick " << tick);
            const auto cut_short = demo::read(text.substr(0, cut), error);
            ASSERT_TRUE(cut_short) << error;
            ASSERT_TRUE(cut_short->cut_short);
            restart();
            screen.set_start_seconds(5);
            demo::Player player(*cut_short, screen, demo::Player::Pace::flat_out);
            const int status = device::run(player, tarvune::main);
            EXPECT_EQ(player.verdict(status), "");
            EXPECT_TRUE(player.reached_cut());
            EXPECT_EQ(status, 0);
            EXPECT_EQ(player.ticks(), checkpoints_before(*cut_short, cut_short->events.size()));
        }
    }
}

// A replay that leaves its recording stops there, at the next wait, rather
// than play on with keys that no longer fit.
TEST_F(DemoPlayer, StopsAtTheFirstDeparture) {
    demo::Demo altered = record();
    const auto first_checkpoint = find(altered, [](auto& e) { return e.kind == demo::Kind::checkpoint; });
    altered.events[first_checkpoint].value ^= 1;
    EXPECT_NE(replay(altered).find("tick 1,"), std::string::npos);
    EXPECT_EQ(ticks, 1u);
}

// Without its checkpoints a demo still replays to its last pixel; a
// departure then shows at the end, or where an input no longer fits.
TEST_F(DemoPlayer, ACompactDemoIsJudgedByItsInputsAndItsEnd) {
    const demo::Demo recorded = demo::compact(record());
    const std::uint64_t final_hash = demo::frame_hash(device::pixels());
    EXPECT_EQ(replay(recorded), "");
    EXPECT_GT(ticks, 50u);
    EXPECT_EQ(demo::frame_hash(device::pixels()), final_hash);

    const auto arrow = find(recorded, [](auto& e) { return e.kind == demo::Kind::key && e.scan == 72; });
    const auto second_clock =
        find(recorded, [&, n = 0](auto& e) mutable { return e.kind == demo::Kind::clock && ++n == 2; });
    const std::pair<const char*, std::function<void(demo::Demo&)>> alterations[] = {
        {"the final screen differs", [](demo::Demo& d) { d.final_hash ^= 1; }},
        {"out of step", [&](demo::Demo& d) { ++d.events[second_clock].value; }},
        {"which the replay went past", [&](demo::Demo& d) { ++d.events[arrow].call; }},
    };
    for (const auto& [what, alter] : alterations) {
        SCOPED_TRACE(what);
        demo::Demo altered = recorded;
        alter(altered);
        const std::string verdict = replay(altered);
        EXPECT_NE(verdict.find(what), std::string::npos) << verdict;
    }
}

// Recorded without checkpoints, as the best ten records, the same game is
// its compact demo, and replays as it does, read back from its text too.
TEST_F(DemoPlayer, ARecordingWithoutCheckpointsIsTheCompactDemo) {
    const demo::Demo compacted = demo::compact(record());
    restart();
    const demo::Demo bare = record(1700000000, false);
    EXPECT_TRUE(bare.sparse);
    EXPECT_EQ(bare.final_hash, compacted.final_hash);
    ASSERT_EQ(bare.events.size(), compacted.events.size());
    for (std::size_t i = 0; i < bare.events.size(); ++i) {
        const demo::Event &a = bare.events[i], &b = compacted.events[i];
        EXPECT_TRUE(a.kind == b.kind && a.scan == b.scan && a.call == b.call && a.value == b.value) << "event " << i;
    }
    EXPECT_EQ(replay(bare), "");
    std::string why;
    const auto read_back = demo::read(demo::write(bare), why);
    ASSERT_TRUE(read_back) << why;
    EXPECT_TRUE(read_back->sparse);
    EXPECT_EQ(replay(*read_back), "");
}

// A recording cut where the game waited for a key ends its replay at that
// wait, on that screen; anywhere else it is out of step.
TEST_F(DemoPlayer, ACutRecordingEndsAtItsKeyWait) {
    screen.set_start_seconds(1700000000);
    screen.key_at(2000, ' ');
    screen.quit_at(9000);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> waits;  // device call and screen at each key wait
    screen.on_wait_input([&] { waits.emplace_back(device::calls(), demo::frame_hash(device::pixels())); });
    demo::Recorder recorder(screen, "tarvune test");
    device::run(recorder, tarvune::main);
    ASSERT_FALSE(waits.empty());  // the title's
    const auto [call, hash] = waits[0];
    const demo::Demo cut = recorder.cut(call, hash);
    EXPECT_TRUE(std::none_of(cut.events.begin(), cut.events.end(), [call = call](auto& e) { return e.call >= call; }));

    int status = -1;
    EXPECT_EQ(replay(cut, &status), "");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(device::calls(), call);
    EXPECT_EQ(demo::frame_hash(device::pixels()), hash);
    EXPECT_EQ(replay(demo::compact(cut)), "");

    demo::Demo other_screen = cut;
    other_screen.final_hash ^= 1;
    EXPECT_NE(replay(other_screen).find("the final screen differs"), std::string::npos);
    demo::Demo elsewhere = cut;
    ++elsewhere.end_call;
    EXPECT_NE(replay(elsewhere).find("the game waits for a key, the recording ends there"), std::string::npos);
}

// A replay never goes on past its recording's end: a demo whose end comes
// before the key wait the game then polls in is out of step there, where
// the replay once counted polls for ever.
TEST_F(DemoPlayer, AReplayStopsPastItsRecordingsEnd) {
    screen.set_start_seconds(1700000000);
    screen.key_at(2000, ' ');
    screen.quit_at(9000);
    std::vector<std::uint64_t> waits;  // the device call of each key wait
    screen.on_wait_input([&] { waits.push_back(device::calls()); });
    demo::Recorder recorder(screen, "tarvune test", nullptr, false);
    device::run(recorder, tarvune::main);
    ASSERT_GE(waits.size(), 2u);  // the title's, a life's first key
    demo::Demo early = recorder.cut(waits[1], 0);
    early.end_call = early.events.back().call;
    ASSERT_LT(early.end_call, waits[1]);
    const std::string verdict = replay(demo::compact(early));
    EXPECT_NE(
        verdict.find("the game goes on past the recording's end at device call " + std::to_string(early.end_call)),
        std::string::npos)
        << verdict;
    EXPECT_LE(device::calls(), waits[1]);
}

// Nor past the longest run a proof follows: its delay after the last one
// the bound allows ends the replay, whatever the file's end says.
TEST_F(DemoPlayer, AReplayStopsAtTheLongestRunAProofFollows) {
    demo::Demo endless;
    endless.program = "tarvune test";
    endless.sparse = true;
    endless.end_call = demo::kMaxCalls;
    struct Told final : device::Input {
        void key(unsigned char, unsigned char) override {}
        void text(char32_t) override {}
        void quit() override { quits = true; }
        bool quits = false;
    } told;
    demo::Unseen unseen;
    demo::Player player(endless, unseen, demo::Player::Pace::flat_out);
    for (std::uint64_t delay = 0; delay < demo::kMaxDelays && !told.quits; ++delay) player.wait(0, told);
    EXPECT_FALSE(told.quits);
    player.wait(0, told);
    EXPECT_TRUE(told.quits);
    EXPECT_NE(player.verdict(0).find("the game goes on past the longest run a proof follows (1048576 delays)"),
              std::string::npos)
        << player.verdict(0);
}

// At the recorded pace from a device call on, what comes before goes by
// without waiting: from past the end, the whole replay takes no delay's time.
TEST_F(DemoPlayer, ThePacedPartBeginsWhereItIsAsked) {
    const demo::Demo recorded = record();
    const std::uint64_t final_hash = demo::frame_hash(device::pixels());
    restart();
    demo::Player player(recorded, screen, demo::Player::Pace::recorded, recorded.end_call + 1);
    const int status = device::run(player, tarvune::main);
    EXPECT_EQ(player.verdict(status), "");
    EXPECT_EQ(demo::frame_hash(device::pixels()), final_hash);
    EXPECT_EQ(screen.now(), 0u) << "virtual milliseconds waited";
}

// The corpus: whole games recorded in the real window under Xvfb
// (tests/demos/record.sh), each replayed here with every checkpoint and
// the final screen checked.
struct Recorded {
    const char* file;
    std::function<bool(const demo::Demo&)> shows;  // what the demo is in the corpus for
    int least_points;                              // of its last game
};

bool typed(const demo::Demo& d, char32_t c) {
    return std::any_of(d.events.begin(), d.events.end(),
                       [&](auto& e) { return e.kind == demo::Kind::text && e.value == c; });
}

bool keyed(const demo::Demo& d, unsigned char ascii, unsigned char scan) {
    return std::any_of(d.events.begin(), d.events.end(),
                       [&](auto& e) { return e.kind == demo::Kind::key && e.value == ascii && e.scan == scan; });
}

const demo::Event& last_input(const demo::Demo& d) {
    return *std::find_if(d.events.rbegin(), d.events.rend(), [](auto& e) { return e.kind != demo::Kind::checkpoint; });
}

bool ends_by_esc(const demo::Demo& d) { return last_input(d).kind == demo::Kind::key && last_input(d).value == 27; }

TEST_F(DemoPlayer, TheCorpusReplaysToTheLastPixel) {
    const Recorded corpus[] = {
        {"refill.demo", ends_by_esc, 15},
        {"speed_keys.demo",
         [](const demo::Demo& d) {
             return typed(d, '+') && typed(d, '-') && keyed(d, 0, 59) && keyed(d, 0, 71) && typed(d, 'y') &&
                    last_input(d).kind == demo::Kind::text && last_input(d).value == 'n';
         },
         0},
        {"quick_esc.demo", ends_by_esc, 0},
        // Five minutes at the fastest pace: inside the longest run a proof follows.
        {"fast.demo",
         [](const demo::Demo& d) {
             return std::count_if(d.events.begin(), d.events.end(),
                                  [](auto& e) { return e.kind == demo::Kind::text && e.value == '+'; }) >= 60 &&
                    ends_by_esc(d) && d.end_call < demo::kMaxCalls;
         },
         30},
    };
    for (const Recorded& r : corpus) {
        SCOPED_TRACE(r.file);
        std::string error;
        const auto recorded = demo::load(std::string(TARVUNE_SOURCE_DIR) + "/tests/demos/" + r.file, error);
        ASSERT_TRUE(recorded) << error;
        EXPECT_TRUE(r.shows(*recorded));
        EXPECT_EQ(recorded->program, "tarvune 1.0.0");
        int status = -1;
        EXPECT_EQ(replay(*recorded, &status), "");
        EXPECT_EQ(status, 0);
        EXPECT_EQ(ticks, std::uint64_t(std::count_if(recorded->events.begin(), recorded->events.end(),
                                                     [](auto& e) { return e.kind == demo::Kind::checkpoint; })));
        EXPECT_GE(points, r.least_points);
    }
}

}  // namespace

// At the recorded pace, the viewer's + and - set the speed and Space holds
// the replay: the game is given the same as ever, to its final screen (how
// much sooner it ends is the window's test: here waits take no real time).
TEST_F(DemoPlayer, AFasterReplayIsTheSameReplayInLessTime) {
    const demo::Demo recorded = record();
    const auto replay_at_pace = [&](const char32_t* typed, demo::Player& player) {
        restart();
        screen.set_start_seconds(5);
        screen.type_at(0, typed);
        return player.verdict(device::run(player, tarvune::main));
    };
    struct Case {
        const char32_t* typed;
        int speed;
        bool held;
    } const cases[] = {
        {U"+++", 8, false},
        {U"++++-", 4, false},
        {U"+--", 1, false},
        {U"++  ", 4, false},
    };
    for (const Case& c : cases) {
        demo::Player player(recorded, screen, demo::Player::Pace::recorded);
        int told = 0;
        player.at_speed = [&] { ++told; };
        EXPECT_EQ(replay_at_pace(c.typed, player), "") << "speed " << c.speed;
        EXPECT_EQ(player.speed(), c.speed);
        EXPECT_EQ(player.held(), c.held);
        EXPECT_EQ(told, int(std::u32string_view(c.typed).size()));
    }
    // Held from the start until five seconds of the screen's time have gone.
    demo::Player held(recorded, screen, demo::Player::Pace::recorded);
    restart();
    screen.set_start_seconds(5);
    screen.type_at(0, U" ");
    screen.type_at(5000, U" ");
    EXPECT_EQ(held.verdict(device::run(held, tarvune::main)), "");
    EXPECT_FALSE(held.held());
    EXPECT_GE(screen.now(), 5000u);
}

// An assisted viewer's replay, its waits 1.5, 2 or 3 times as long: the game
// is given the same as ever, to its final screen (how much longer it takes
// is the window's test).
TEST_F(DemoPlayer, ASlowedReplayIsTheSameReplay) {
    const demo::Demo recorded = record();
    const std::uint64_t final_hash = demo::frame_hash(device::pixels());
    for (const int tenths : {15, 20, 30}) {
        SCOPED_TRACE(tenths);
        restart();
        screen.set_start_seconds(5);
        demo::Player player(recorded, screen, demo::Player::Pace::recorded);
        player.slow_down(tenths);
        screen.type_at(0, U"+");
        EXPECT_EQ(player.verdict(device::run(player, tarvune::main)), "");
        EXPECT_EQ(player.speed(), 2) << "the viewer's + still plays it faster";
        EXPECT_EQ(demo::frame_hash(device::pixels()), final_hash);
    }
}
