/*
 * Drives getkey with typed keys on the headless screen and checks the direction, the tick delay,
 * the tones and the clock afterwards. One table runs single calls from direction 1 and delay 60;
 * the speed tests press one key many times to reach both ends of the delay's range. The last test
 * checks that ESC ends the run from inside the call.
 */
#include <vector>

#include "game/flow/flow.h"
#include "platform/runtime.h"
#include "tests/harness.h"

namespace {

using FlowGetkey = Headless;

struct KeyCase {
    const char* name;
    std::vector<Key> keys;  // queued before one getkey
    int dirfrt, stoptime;   // after it
    // True just for the arrow followed by '+': the call turns the figure to 4 and leaves the delay
    // at 60, with '+' still waiting.
    bool left_queued;       // a key is still waiting after it
};

TEST_F(FlowGetkey, OneKeyACallActsByItsFirstCode) {
    const KeyCase cases[] = {
        {"no key", {}, 1, 60, false},
        {"up", {{0, 72}}, 4, 60, false},
        {"down", {{0, 80}}, 2, 60, false},
        {"left", {{0, 75}}, 3, 60, false},
        {"right, the direction already set", {{0, 77}}, 1, 60, false},
        {"a function key is consumed whole", {{0, 59}}, 1, 60, false},
        {"extended keys whose second code is + or ESC", {{0, 43}}, 1, 60, false},
        {"extended key with second code 27", {{0, 27}}, 1, 60, false},
        {"+", {{'+', 0}}, 1, 59, false},
        {"-", {{'-', 0}}, 1, 61, false},
        {"an ordinary key", {{'x', 0}}, 1, 60, false},
        {"a lone scan code of an arrow is an ordinary key", {{72, 0}}, 1, 60, false},
        {"one key only", {{0, 72}, {'+', 0}}, 4, 60, true},
        {"a code above 127", {{224, 0}}, 1, 60, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected values assume direction 1 and delay 60, so what the previous case changed
        // must be reset first.
        restart();
        type(0, c.keys);
        bool queued = false;
        auto out = scene([&] {
            getkey();
            EXPECT_EQ(screen.now(), 0u) << "getkey never waits";
            delay(1);  // so that this poll is not taken for a wait
            queued = kbhit();
        });
        EXPECT_FALSE(out.starved);
        EXPECT_EQ(dirfrt, c.dirfrt);
        EXPECT_EQ(stoptime, c.stoptime);
        EXPECT_EQ(queued, c.left_queued);
        EXPECT_TRUE(screen.tones().empty());
    }
}

class FlowGetkeySpeed : public Headless {
protected:
    // Types `key` `n` times, handling each at once.
    void press(unsigned char key, int n) {
        for (int i = 0; i < n; ++i) {
            // Stamped with the current time, the key is already due when getkey polls, even after
            // a tone has moved the clock on.
            screen.key_at(screen.now(), key);
            getkey();
        }
    }
};

TEST_F(FlowGetkeySpeed, PlusStopsAtZeroWithTheHighTone) {
    scene([&] {
        press('+', 60);
        EXPECT_EQ(stoptime, 0);
        EXPECT_TRUE(screen.tones().empty());
        EXPECT_EQ(screen.now(), 0u);
        // Sixty presses took the delay from 60 to 0 in silence; the 61st leaves it there and
        // sounds the tone.
        press('+', 1);
    });
    EXPECT_EQ(stoptime, 0);
    ASSERT_EQ(screen.tones().size(), 1u);
    EXPECT_EQ(screen.tones()[0].hz, 3000u);
    EXPECT_EQ(screen.tones()[0].start_ms, 0u);
    EXPECT_EQ(screen.tones()[0].end_ms, 500u);
}

TEST_F(FlowGetkeySpeed, MinusStopsAt256WithTheLowTone) {
    scene([&] {
        press('-', 195);
        EXPECT_EQ(stoptime, 255);
        press('-', 1);
        EXPECT_EQ(stoptime, 256);
        EXPECT_TRUE(screen.tones().empty());
        // Both presses are refused at 256 and sound 500 ms each, which puts the clock at 1000; the
        // '+' after them still works and gives 255.
        press('-', 2);
        press('+', 1);
    });
    EXPECT_EQ(stoptime, 255);
    ASSERT_EQ(screen.tones().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(screen.tones()[i].hz, 100u);
        EXPECT_EQ(screen.tones()[i].end_ms - screen.tones()[i].start_ms, 500u);
    }
    EXPECT_EQ(screen.now(), 1000u);
}

TEST_F(FlowGetkey, EscapeClosesTheScreenAndEndsWithStatusZero) {
    screen.key_at(0, 27);
    bool returned = false;
    auto out = scene([&] {
        getkey();
        // Reached only if getkey comes back, so the flag tells an exit inside the call from a
        // normal return.
        returned = true;
    });
    EXPECT_EQ(out.status, 0);
    EXPECT_FALSE(out.starved);
    EXPECT_FALSE(returned);
    EXPECT_FALSE(screen.is_open());
}

}  // namespace
