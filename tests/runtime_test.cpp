/*
 * Runs short programs on the headless screen and checks what the runtime calls leave behind:
 * tones, clock readings, allocation counts, text and exit status. Time moves on through delay(),
 * so the expected times are exact sums. Checks on the end of a run, such as released blocks and
 * the closed screen, come after the scene returns.
 */
#include <vector>

#include "platform/runtime.h"
#include "tests/harness.h"

namespace {

using Runtime = Headless;

TEST_F(Runtime, DelayAndToneFollowTheClock) {
    scene([&] {
        delay(40);
        sound(3000);
        delay(500);
        nosound();
    });
    ASSERT_EQ(screen.tones().size(), 1u);
    EXPECT_EQ(screen.tones()[0].start_ms, 40u);
    EXPECT_EQ(screen.tones()[0].end_ms, 540u);
    EXPECT_EQ(screen.tones()[0].hz, 3000u);
}

TEST_F(Runtime, OneSeedGivesOneSequenceOfFifteenBitNumbers) {
    std::vector<int> first, second;
    scene([&] {
        rt::srand(1234);
        for (int i = 0; i < 1000; ++i) first.push_back(rt::rand());
        rt::srand(1234);
        for (int i = 0; i < 1000; ++i) second.push_back(rt::rand());
    });
    EXPECT_EQ(first, second);
    int high = 0;
    for (int r : first) {
        ASSERT_GE(r, 0);
        ASSERT_LE(r, rt::kRandMax);
        // About 500 of 1000 draws should fall in the upper half; 60 is nearly four standard
        // deviations, and the fixed seed keeps the result repeatable.
        high += r > rt::kRandMax / 2;
    }
    EXPECT_NEAR(high, 500, 60);
}

TEST_F(Runtime, TheClockGivesWholeSeconds) {
    screen.set_start_seconds(5000);
    scene([&] {
        EXPECT_EQ(rt::time(nullptr), 5000);
        delay(999);
        EXPECT_EQ(rt::time(nullptr), 5000);
        // 999 ms plus 1 completes the second, so the reading steps to 5001.
        delay(1);
        std::time_t t = 0;
        EXPECT_EQ(rt::time(&t), 5001);
        EXPECT_EQ(t, 5001);
    });
}

TEST_F(Runtime, AllocationFailsOnDemandAndLeftoversAreReleased) {
    device::fail_allocations_after(2);
    // The two blocks are left for the end of the run to release.
    // NOLINTBEGIN(clang-analyzer-unix.Malloc)
    scene([&] {
        EXPECT_NE(rt::malloc(10), nullptr);
        EXPECT_NE(rt::malloc(10), nullptr);
        EXPECT_EQ(rt::malloc(10), nullptr);
        EXPECT_EQ(device::live_allocations(), 2u);
    });
    // NOLINTEND(clang-analyzer-unix.Malloc)
    EXPECT_EQ(device::live_allocations(), 0u);
}

TEST_F(Runtime, ExitUnwindsWithItsStatusAndClosesTheScreen) {
    auto out = scene([&] { rt::exit(3); });
    EXPECT_EQ(out.status, 3);
    EXPECT_FALSE(out.starved);
    EXPECT_FALSE(screen.is_open());
}

TEST_F(Runtime, ToupperOnlyChangesLowerCaseLetters) {
    EXPECT_EQ(rt::toupper('y'), 'Y');
    EXPECT_EQ(rt::toupper('N'), 'N');
    EXPECT_EQ(rt::toupper(0), 0);
    EXPECT_EQ(rt::toupper(27), 27);
    EXPECT_EQ(rt::toupper(0xA0), 0xA0);
}

TEST_F(Runtime, PrintfWritesCodePage437AsUtf8) {
    run([] {
        // The literal is split after \xA0 because a hex escape takes in every hex digit that
        // follows, and the f of "fica" is one.
        rt::printf(
            "funci\xA2n gr\xA0"
            "fica %d \xDB\n",
            42);
        return 0;
    });
    EXPECT_EQ(screen.output(),
              "funci\xC3\xB3n gr\xC3\xA1"
              "fica 42 \xE2\x96\x88\n");
}

TEST_F(Runtime, PrintfOverTheOpenScreenShowsTheText) {
    scene([&] { rt::printf("Memory overflow. Press a key."); });
    // The message has 29 characters of 8 pixels, so the area is columns 0 to 231.
    EXPECT_GT(count(WHITE, 0, 0, 8 * 29 - 1, 7), 50);
}

TEST_F(Runtime, ClosingTheWindowActsAsEscape) {
    screen.quit_at(100);
    auto out = scene([&] {
        // The loop has no exit of its own, so the quit must unwind it. Delays end at 60 and 120,
        // so a quit set for 100 takes effect at 120.
        for (;;) delay(60);
    });
    EXPECT_EQ(out.status, 0);
    EXPECT_FALSE(out.starved);
    EXPECT_FALSE(screen.is_open());
    EXPECT_EQ(screen.now(), 120u);
}

}  // namespace
