#include "platform/demo/time_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Many short waits lose no fraction: their real time adds up to the ratio's
// share of the whole, to the millisecond.
TEST(TimeScale, ShortWaitsAddUpToTheRatioOfTheWhole) {
    const struct {
        unsigned real, game;
        std::vector<unsigned> waits;
        unsigned total;
    } cases[] = {
        {15, 10, std::vector<unsigned>(100, 1), 150},  // 1.5 times slower, in 1 ms waits
        {30, 10, {60, 60, 500}, 1860},
        {1, 8, std::vector<unsigned>(80, 1), 10},  // a replay at x8
        {1, 1, {0, 7, 100}, 107},
    };
    for (const auto& c : cases) {
        demo::TimeScale scale;
        scale.set(c.real, c.game);
        unsigned total = 0;
        for (unsigned ms : c.waits) total += scale.real_ms(ms);
        EXPECT_EQ(total, c.total) << c.real << "/" << c.game;
    }
}

// A change of ratio keeps what was owed: half a millisecond at x2 is a
// quarter at x4, still owed.
TEST(TimeScale, AChangeOfRatioKeepsWhatIsOwed) {
    demo::TimeScale scale;
    scale.set(1, 2);
    EXPECT_EQ(scale.real_ms(1), 0u);
    scale.set(1, 4);
    EXPECT_EQ(scale.real_ms(3), 1u) << "a quarter owed and three more";
    EXPECT_EQ(scale.real_ms(0), 0u);
}

}  // namespace
