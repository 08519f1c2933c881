#include <gtest/gtest.h>

#include "platform/sdl/clock.h"

namespace {

using sdl::WakeMargin;

// The final wait's margin: the latest of the recent wake-ups and a spare,
// so that a quiet machine spins little and a late wake-up is provided for
// until it is no longer recent; a spike past a millisecond is not chased.
TEST(ClockWakeMargin, FollowsTheLatestRecentWakeUp) {
    WakeMargin wake;
    EXPECT_EQ(wake.margin(), 300'000) << "before any sleep, a margin that suits most machines";
    for (std::size_t i = 0; i < WakeMargin::kRecent; ++i) wake.woke(8'000);
    EXPECT_EQ(wake.margin(), 8'000 + WakeMargin::kSpare);
    wake.woke(120'000);
    EXPECT_EQ(wake.margin(), 120'000 + WakeMargin::kSpare) << "at once after a late one";
    for (std::size_t i = 1; i < WakeMargin::kRecent; ++i) wake.woke(-5'000);
    EXPECT_EQ(wake.margin(), 120'000 + WakeMargin::kSpare) << "kept while it is recent";
    wake.woke(0);
    EXPECT_EQ(wake.margin(), WakeMargin::kSpare) << "forgotten once it is not; an early wake-up counts as none";
    wake.woke(40'000'000);
    EXPECT_EQ(wake.margin(), WakeMargin::kMost + WakeMargin::kSpare);
}

}  // namespace
