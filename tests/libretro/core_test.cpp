// The libretro core as a frontend runs it: loaded at run time, its RetroPad
// pressed by script, every frame and sample hashed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "host/play.h"
#include "platform/demo/file.h"
#include "platform/demo/player.h"
#include "platform/headless/headless.h"
#include "program/libretro/state.h"
#include "program/scores/score_folder.h"
#include "tests/libretro/frontend.h"

namespace {

using retro_test::Frontend;

// A frontend on the core under test, with a save folder of its own.
struct Fixture : ::testing::Test {
    std::filesystem::path saves =
        std::filesystem::path(TARVUNE_RETRO_SAVES) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    Frontend frontend{TARVUNE_CORE, TARVUNE_CORE_SYSTEM, saves.string()};

    void SetUp() override {
        std::filesystem::remove_all(saves);
        std::filesystem::create_directories(saves);
        ASSERT_TRUE(frontend.opened()) << TARVUNE_CORE << ": " << frontend.error();
    }
};

struct Pass {
    std::vector<std::uint64_t> pictures;
    std::uint64_t sound;
    std::size_t samples;
    bool operator==(const Pass&) const = default;
};

Pass taken(const Frontend& f) { return {f.pictures, f.sound, f.samples}; }

using LibretroCore = Fixture;

TEST_F(LibretroCore, TheSameInputsGiveTheSameFramesAndSoundTwiceInOneProcess) {
    retro_test::script_a_life(frontend);
    ASSERT_TRUE(frontend.load());
    EXPECT_GT(frontend.input_descriptors, 10u);
    frontend.run(retro_test::kLifeFrames);
    const Pass first = taken(frontend);
    EXPECT_EQ(first.samples, retro_test::kLifeFrames * 800);
    EXPECT_GT(frontend.loud_samples, 0u);  // the balls' bounces click
    // Only the frames that changed were sent.
    EXPECT_LT(frontend.fresh_frames, retro_test::kLifeFrames / 2);
    ASSERT_TRUE(frontend.load());
    frontend.run(retro_test::kLifeFrames);
    EXPECT_TRUE(taken(frontend) == first);
}

// The keyboard gives what the pad gives: Space and the arrows as typed.
TEST_F(LibretroCore, TheKeyboardPlaysAsThePadDoes) {
    retro_test::script_a_life(frontend);
    ASSERT_TRUE(frontend.load());
    frontend.run(retro_test::kLifeFrames);
    const Pass pad = taken(frontend);
    for (const auto& [frame, id] : frontend.buttons) {
        switch (id) {
        case RETRO_DEVICE_ID_JOYPAD_B:
            frontend.keys.emplace(frame, retro_test::Key{RETROK_SPACE, ' '});
            break;
        case RETRO_DEVICE_ID_JOYPAD_UP:
            frontend.keys.emplace(frame, retro_test::Key{RETROK_UP, 0});
            break;
        case RETRO_DEVICE_ID_JOYPAD_DOWN:
            frontend.keys.emplace(frame, retro_test::Key{RETROK_DOWN, 0});
            break;
        case RETRO_DEVICE_ID_JOYPAD_LEFT:
            frontend.keys.emplace(frame, retro_test::Key{RETROK_LEFT, 0});
            break;
        case RETRO_DEVICE_ID_JOYPAD_RIGHT:
            frontend.keys.emplace(frame, retro_test::Key{RETROK_RIGHT, 0});
            break;
        case RETRO_DEVICE_ID_JOYPAD_R:
            frontend.keys.emplace(frame, retro_test::Key{RETROK_PLUS, '+'});
            break;
        }
    }
    frontend.buttons.clear();
    ASSERT_TRUE(frontend.load());
    frontend.run(retro_test::kLifeFrames);
    EXPECT_TRUE(taken(frontend) == pad);
}

// Every frame sent is one the game showed on the headless backend, in order,
// for the inputs the run's save state holds.
TEST_F(LibretroCore, ItsFramesAreTheHeadlessBackendsScreens) {
    retro_test::script_a_life(frontend);
    std::vector<std::uint64_t> sent;
    frontend.on_fresh = [&] {
        const std::vector<int> indices = frontend.indices();
        const std::vector<std::uint8_t> pixels(indices.begin(), indices.end());
        sent.push_back(demo::frame_hash(pixels.data()));
    };
    ASSERT_TRUE(frontend.load());
    frontend.run(retro_test::kLifeFrames);
    const auto bytes = frontend.save();
    ASSERT_TRUE(bytes);
    std::string why;
    const auto state = libretro::read_state({reinterpret_cast<const char*>(bytes->data()), bytes->size()}, why);
    ASSERT_TRUE(state) << why;

    headless::Backend screen;
    std::vector<std::uint64_t> shown;
    screen.on_frame([&](bool) { shown.push_back(demo::frame_hash(screen.shown().data())); });
    demo::Player player(state->demo, screen, demo::Player::Pace::flat_out);
    host::play(player);
    ASSERT_FALSE(sent.empty());
    std::size_t at = 0;
    for (std::uint64_t hash : sent) {
        while (at < shown.size() && shown[at] != hash) ++at;
        ASSERT_LT(at, shown.size()) << "frame " << (&hash - sent.data()) << " of " << sent.size();
    }
    EXPECT_EQ(sent.back(), state->demo.final_hash);
}

// Saved at frame N, run on, loaded, run on again: every frame and sample
// after the load is the first pass's.
TEST_F(LibretroCore, ASaveStateGoesOnAsTheRunDid) {
    retro_test::script_a_life(frontend);
    EXPECT_EQ(frontend.state_size(), libretro::kStateSize);
    // In the title's animation, at its key wait, at a life's key wait, in
    // play, during a bounce's click, in the next life.
    for (std::uint64_t at : {100u, 240u, 262u, 375u, 420u, 700u, 985u, 1150u}) {
        SCOPED_TRACE(at);
        ASSERT_TRUE(frontend.load());
        frontend.run(at);
        const auto state = frontend.save();
        ASSERT_TRUE(state);
        const auto on = [&] {
            frontend.pictures.clear();
            frontend.sound = 0;
            frontend.samples = 0;
            frontend.run(300);
            return taken(frontend);
        };
        const Pass first = on();
        ASSERT_TRUE(frontend.restore(*state, at));
        EXPECT_TRUE(on() == first);
    }
}

// A state that does not replay to its moment, or is not one, is refused,
// said so, and the run goes on as if it had never been offered.
TEST_F(LibretroCore, AStateThatDoesNotReplayIsRefusedAndTheRunGoesOn) {
    retro_test::script_a_life(frontend);
    ASSERT_TRUE(frontend.load());
    frontend.run(700);
    const auto bytes = frontend.save();
    ASSERT_TRUE(bytes);
    frontend.pictures.clear();
    frontend.run(300);
    const std::vector<std::uint64_t> straight = frontend.pictures;

    std::string why;
    auto state = libretro::read_state({reinterpret_cast<const char*>(bytes->data()), bytes->size()}, why);
    ASSERT_TRUE(state) << why;
    state->demo.final_hash ^= 1;
    const std::string moved = libretro::write_state(*state);
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } bad[] = {
        {"another screen", {moved.begin(), moved.end()}},
        {"no state at all", std::vector<std::uint8_t>(libretro::kStateSize, 'x')},
        {"cut in half", {bytes->begin(), bytes->begin() + 200}},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        ASSERT_TRUE(frontend.load());
        frontend.run(700);
        frontend.messages.clear();
        EXPECT_FALSE(frontend.restore(b.bytes, 700));
        ASSERT_EQ(frontend.messages.size(), 1u);
        EXPECT_EQ(frontend.messages[0].rfind("The save state is not loaded: ", 0), 0u) << frontend.messages[0];
        frontend.pictures.clear();
        frontend.run(300);
        EXPECT_EQ(frontend.pictures, straight);
    }
}

// A demo given as content is checked first, then watched in the game's own
// time to the very screen it ends on.
TEST_F(LibretroCore, DemosAsContentReplayToTheirFinalScreens) {
    for (const char* name : {"quick_esc.demo", "refill.demo", "speed_keys.demo"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(TARVUNE_SOURCE_DIR) + "/tests/demos/" + name;
        std::string error;
        const auto demo = demo::load(path, error);
        ASSERT_TRUE(demo) << error;
        frontend.messages.clear();
        ASSERT_TRUE(frontend.load(path.c_str()));
        for (int minute = 0; minute < 30 && frontend.messages.empty(); ++minute) frontend.run(3600);
        ASSERT_EQ(frontend.messages, std::vector<std::string>{"The demo has ended"});
        const std::vector<int> indices = frontend.indices();
        const std::vector<std::uint8_t> pixels(indices.begin(), indices.end());
        EXPECT_EQ(demo::frame_hash(pixels.data(), demo->version), demo->final_hash);
        EXPECT_FALSE(frontend.shut_down);
    }
    const std::filesystem::path damaged = saves / "damaged.demo";
    std::ofstream(damaged) << "tarvune-demo 2\nnot a demo\n";
    frontend.messages.clear();
    EXPECT_FALSE(frontend.load(damaged.string().c_str()));
    ASSERT_EQ(frontend.messages.size(), 1u);
    EXPECT_EQ(frontend.messages[0].rfind("Not a demo to watch: ", 0), 0u) << frontend.messages[0];
}

bool said(const Frontend& f, const std::string& message) {
    return std::find(f.messages.begin(), f.messages.end(), message) != f.messages.end();
}

// Start pauses and any button goes on; Select asks, Select again is ESC (a
// life ends the game), any other button goes on. The button that answers
// does nothing more.
TEST_F(LibretroCore, ThePadsPauseAndQuitQuestionAreTheDesktopControllers) {
    const auto play_to_a_life = [&] {
        frontend.buttons = {{200, RETRO_DEVICE_ID_JOYPAD_B}, {260, RETRO_DEVICE_ID_JOYPAD_B}};
        ASSERT_TRUE(frontend.load());
        frontend.run(400);
    };
    play_to_a_life();
    frontend.buttons.emplace(400, RETRO_DEVICE_ID_JOYPAD_START);
    frontend.buttons.emplace(600, RETRO_DEVICE_ID_JOYPAD_A);
    frontend.run(200);
    EXPECT_TRUE(said(frontend, "Paused: any button goes on"));
    const std::vector<std::uint64_t> paused(frontend.pictures.end() - 150, frontend.pictures.end());
    EXPECT_EQ(std::count(paused.begin(), paused.end(), paused.front()), 150) << "the game moved while paused";
    frontend.run(100);
    EXPECT_NE(frontend.pictures.back(), paused.back()) << "the game did not go on";

    for (const unsigned answer : {RETRO_DEVICE_ID_JOYPAD_B, RETRO_DEVICE_ID_JOYPAD_SELECT}) {
        SCOPED_TRACE(answer);
        play_to_a_life();
        frontend.buttons.emplace(400, RETRO_DEVICE_ID_JOYPAD_SELECT);
        frontend.buttons.emplace(460, answer);
        frontend.run(200);
        EXPECT_TRUE(said(frontend, "Quit? Select again quits, any other button goes on"));
        EXPECT_EQ(frontend.shut_down, answer == RETRO_DEVICE_ID_JOYPAD_SELECT);
    }
}

// The player of bench/libretro/core_timing.cpp for five minutes: a game of
// a point, then more.
void script_five_minutes(Frontend& f) {
    const unsigned arrows[] = {RETRO_DEVICE_ID_JOYPAD_UP, RETRO_DEVICE_ID_JOYPAD_LEFT, RETRO_DEVICE_ID_JOYPAD_DOWN,
                               RETRO_DEVICE_ID_JOYPAD_RIGHT};
    for (std::uint64_t frame = 200; frame < 5 * 3600; frame += 30) {
        f.buttons.emplace(frame, arrows[frame / 30 % 4]);
        if (frame % 120 == 20) f.buttons.emplace(frame + 1, RETRO_DEVICE_ID_JOYPAD_B);
        if (frame % 600 == 590) f.buttons.emplace(frame + 2, RETRO_DEVICE_ID_JOYPAD_X);
    }
}

// The games are kept in the frontend's save folder and proved by replay,
// their places told on the screen; the option shows them. Run with the
// clock far ahead of the wall's (LibretroCoreAhead, below), as a virtual
// clock fast-forwarded is, they are dated no earlier than the game's own
// last look at the clock, and still verified.
void keeps_the_best_ten(Fixture& t) {
    script_five_minutes(t.frontend);
    ASSERT_TRUE(t.frontend.load());
    t.frontend.run(5 * 3600);
    EXPECT_NE(std::find(t.frontend.messages.begin(), t.frontend.messages.end(), "Best 1 of 10: 1 point"),
              t.frontend.messages.end());
    t.frontend.unload();
    scores::Folder store((t.saves / "tarvune").string());
    std::vector<std::string> problems;
    const auto table = scores::judge(store, problems);
    ASSERT_TRUE(table);
    ASSERT_FALSE(table->empty());
    for (const scores::Judged& j : *table) EXPECT_EQ(j.why_not, "") << j.entry.points << " points";
    EXPECT_TRUE(problems.empty());

    t.frontend.options["tarvune_best_ten"] = "shown";
    ASSERT_TRUE(t.frontend.load());
    t.frontend.run(2);
    const std::vector<int> indices = t.frontend.indices();
    EXPECT_GT(std::count(indices.begin(), indices.begin() + 640 * 40, 15), 100) << "no table over the picture";
}

TEST_F(LibretroCore, KeepsTheBestTen) { keeps_the_best_ten(*this); }

// Registered apart, with the clock set in 2096.
using LibretroCoreAhead = Fixture;
TEST_F(LibretroCoreAhead, KeepsTheBestTenWithItsClockAheadOfTheWalls) {
    const char* clock = std::getenv("TARVUNE_LIBRETRO_CLOCK");
    if (!clock || std::atoll(clock) < std::time(nullptr)) GTEST_SKIP() << "the clock is not ahead of the wall's";
    keeps_the_best_ten(*this);
}

}  // namespace
