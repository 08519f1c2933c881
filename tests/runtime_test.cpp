#include <vector>

#include "platform/runtime.h"
#include "tests/harness.h"

namespace {

using Runtime = Headless;

TEST_F(Runtime, ExtendedKeysReadAsZeroThenTheScanCode) {
    screen.key_at(0, 0, 72);
    screen.key_at(0, 'a');
    screen.key_at(0, 0, 59);  // F1
    std::vector<int> codes;
    scene([&] {
        for (int i = 0; i < 5; ++i) codes.push_back(getch());
    });
    EXPECT_EQ(codes, (std::vector<int>{0, 72, 'a', 0, 59}));
}

TEST_F(Runtime, TypedCharactersArriveInCodePage437) {
    screen.type_at(0, U"+y\u00E9\u00F1\u2591\u20AC\u0007N");
    std::vector<int> codes;
    scene([&] {
        delay(1);
        while (kbhit()) codes.push_back(getch());
    });
    // The euro sign and a control character have no printable code.
    EXPECT_EQ(codes, (std::vector<int>{'+', 'y', 0x82, 0xA4, 0xB0, 'N'}));
}

TEST_F(Runtime, KbhitNeverBlocks) {
    screen.key_at(5000, 'x');
    scene([&] {
        EXPECT_EQ(kbhit(), 0);
        delay(10);
        EXPECT_EQ(kbhit(), 0);
        EXPECT_EQ(screen.now(), 10u) << "a poll after other work costs no time";
        delay(5000);
        EXPECT_NE(kbhit(), 0);
        EXPECT_NE(kbhit(), 0) << "polling does not consume the key";
        EXPECT_EQ(getch(), 'x');
    });
}

TEST_F(Runtime, AnIdlePollWaitsForTheNextKey) {
    screen.key_at(700, 'k');
    auto out = scene([&] {
        while (!kbhit()) {}
        EXPECT_EQ(screen.now(), 700u);
        getch();
        while (!kbhit()) {}
    });
    EXPECT_TRUE(out.starved) << "a poll no key can satisfy ends the run";
}

TEST_F(Runtime, TheKeyQueueHoldsFifteenKeystrokes) {
    for (int i = 0; i < 20; ++i) screen.key_at(0, 0, 80);
    int codes = 0;
    scene([&] {
        delay(1);
        while (kbhit()) {
            getch();
            ++codes;
        }
    });
    EXPECT_EQ(codes, 30);
}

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
        delay(1);
        std::time_t t = 0;
        EXPECT_EQ(rt::time(&t), 5001);
        EXPECT_EQ(t, 5001);
    });
}

TEST_F(Runtime, AllocationFailsOnDemandAndLeftoversAreReleased) {
    device::fail_allocations_after(2);
    scene([&] {
        EXPECT_NE(rt::malloc(10), nullptr);
        EXPECT_NE(rt::malloc(10), nullptr);
        EXPECT_EQ(rt::malloc(10), nullptr);
        EXPECT_EQ(device::live_allocations(), 2u);
    });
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
    EXPECT_GT(count(WHITE, 0, 0, 8 * 29 - 1, 7), 50);
}

TEST_F(Runtime, ClosingTheWindowActsAsEscape) {
    screen.quit_at(100);
    auto out = scene([&] {
        for (;;) delay(60);
    });
    EXPECT_EQ(out.status, 0);
    EXPECT_FALSE(out.starved);
    EXPECT_FALSE(screen.is_open());
    EXPECT_EQ(screen.now(), 120u);
}

}  // namespace
