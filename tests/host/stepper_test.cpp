// The game a frame at a time: what a host that calls it once a frame sees
// is what the game run straight through shows.
#include "host/stepper.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "host/play.h"
#include "platform/demo/player.h"
#include "platform/demo/recorder.h"
#include "platform/headless/headless.h"

namespace {

// A host's screen: keys pressed at given frames, every frame handed over
// hashed; input ends with frame `last`.
class FrameScreen final : public device::Backend {
public:
    FrameScreen(std::multimap<std::uint64_t, device::Keystroke> presses, std::uint64_t last)
        : presses_(std::move(presses)), last_(last) {}

    const host::Stepper* stepper = nullptr;
    std::vector<std::uint64_t> hashes;  // of every frame handed over

    bool open(std::string&) override { return true; }
    void close() override {}
    void frame(const std::uint8_t* pixels, std::span<const device::Rect>) override {
        hashes.push_back(demo::frame_hash(pixels));
    }
    void frame_paced(const std::uint8_t* pixels, std::span<const device::Rect> changed) override {
        frame(pixels, changed);
    }
    void poll(device::Input& input) override {
        for (auto at = presses_.begin(); at != presses_.end() && at->first <= stepper->frames();
             at = presses_.erase(at))
            input.key(at->second.ascii, at->second.scan);
    }
    void wait(unsigned, device::Input& input) override { poll(input); }
    bool wait_input(device::Input& input) override {
        poll(input);
        return stepper->frames() < last_;
    }
    std::int64_t seconds() override { return 0; }
    void tone(unsigned) override {}
    void text(std::string_view) override {}
    int console_key() override { return -1; }

private:
    std::multimap<std::uint64_t, device::Keystroke> presses_;
    std::uint64_t last_;
};

// The title, a life steered round, its end and the next begun.
const std::multimap<std::uint64_t, device::Keystroke> kPresses = {
    {150, {' ', 0}}, {200, {' ', 0}}, {260, {0, 72}}, {330, {0, 75}},  {420, {0, 80}},  {470, {'+', 0}},
    {520, {0, 77}},  {600, {0, 72}},  {700, {0, 75}}, {800, {' ', 0}}, {900, {' ', 0}}, {1000, {0, 80}},
};
constexpr std::int64_t kStartSeconds = 1700000000;

struct Pass {
    std::vector<std::uint64_t> frames;  // every frame handed over, in order
    std::vector<std::size_t> shown;     // how many had been at each host frame's end
    demo::Demo demo;
    bool ended = false;  // before the host stopped it
};

// The game stepped `frames` host frames with `presses`, recorded, then
// stopped as a frontend unloading it would.
Pass stepped(std::uint64_t frames, std::uint64_t input_ends = ~std::uint64_t(0)) {
    FrameScreen screen(kPresses, input_ends);
    host::Stepper stepper(screen, 60);
    screen.stepper = &stepper;
    demo::Recorder recorder(stepper, "stepper test", nullptr, false);
    Pass pass;
    stepper.start([&] { return host::play(recorder); }, kStartSeconds);
    for (std::uint64_t f = 0; f < frames && stepper.step(); ++f) pass.shown.push_back(screen.hashes.size());
    pass.ended = !stepper.running();
    pass.demo = recorder.finish(0);
    for (demo::Event& e : pass.demo.events) e.ms = 0;  // the wall clock's, which a replay never reads
    stepper.stop();
    pass.frames = screen.hashes;
    return pass;
}

// The same demo replayed straight through on the headless backend.
std::vector<std::uint64_t> replayed(const demo::Demo& demo) {
    headless::Backend screen;
    std::vector<std::uint64_t> hashes;
    screen.on_frame([&](bool) { hashes.push_back(demo::frame_hash(screen.shown().data())); });
    demo::Player player(demo, screen, demo::Player::Pace::flat_out);
    host::play(player);
    return hashes;
}

TEST(HostStepper, FramesAreTheHeadlessReplaysAndASecondRunStartsClean) {
    const Pass first = stepped(1200);
    ASSERT_FALSE(first.ended);
    ASSERT_GT(first.frames.size(), 400u);
    EXPECT_EQ(first.frames, replayed(first.demo));
    // The first run stopped mid-life, its balls and points left behind.
    const Pass second = stepped(1200);
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.shown, first.shown);
    EXPECT_EQ(demo::write(second.demo), demo::write(first.demo));
}

// Virtual time only, whatever the host's pace: the title's key wait looks
// for a key once a frame, at the frame's start.
TEST(HostStepper, TimeIsTheFramesStepped) {
    FrameScreen screen({}, ~std::uint64_t(0));
    host::Stepper stepper(screen, 60);
    screen.stepper = &stepper;
    stepper.start([&] { return host::play(stepper); }, kStartSeconds);
    for (int f = 0; f < 600; ++f) ASSERT_TRUE(stepper.step());
    EXPECT_EQ(stepper.now_us(), 599u * 1'000'000 / 60);
    EXPECT_EQ(stepper.seconds(), kStartSeconds + 9);
}

// Input that runs out ends the run, as it does on the headless backend; the
// host then sees it ended and its status.
TEST(HostStepper, ARunEndsWhenInputRunsOut) {
    const Pass pass = stepped(5000, 1100);
    EXPECT_TRUE(pass.ended);
    EXPECT_LT(pass.shown.size(), 5000u);
}

}  // namespace
