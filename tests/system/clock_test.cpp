#include <gtest/gtest.h>

#include "platform/system/clock.h"

namespace {

using sdl::WakeMargin;

// The final wait's margin: how late the recent wake-ups were, but for the
// latest one in a hundred, and a spare, so that a quiet machine spins little
// from the first wake-up on, a rare late wake-up costs no spin for the next
// few hundred, and lateness that keeps coming is provided for until it is no
// longer recent; a spike past a millisecond is not chased.
TEST(ClockWakeMargin, FollowsTheRecentWakeUpsButTheLatestFew) {
    WakeMargin wake;
    EXPECT_EQ(wake.margin(), WakeMargin::kStart) << "before any sleep";
    wake.woke(8'000);
    EXPECT_EQ(wake.margin(), 8'000 + WakeMargin::kSpare) << "from the first on";
    wake.woke(60'000);
    EXPECT_EQ(wake.margin(), 60'000 + WakeMargin::kSpare) << "a few wake-ups: none forgiven";
    for (std::size_t i = 2; i < WakeMargin::kRecent; ++i) wake.woke(8'000);
    EXPECT_EQ(wake.margin(), 8'000 + WakeMargin::kSpare) << "among the window's, forgiven";
    wake.woke(120'000);
    wake.woke(90'000);
    wake.woke(100'000);
    EXPECT_EQ(wake.margin(), 90'000 + WakeMargin::kSpare) << "a third late one provided for, as late as the least";
    for (std::size_t i = 3; i < WakeMargin::kRecent; ++i) wake.woke(-5'000);
    EXPECT_EQ(wake.margin(), 90'000 + WakeMargin::kSpare) << "kept while they are recent";
    wake.woke(0);
    EXPECT_EQ(wake.margin(), WakeMargin::kSpare) << "forgotten once they are not; an early wake-up counts as none";
    for (int i = 0; i < 3; ++i) wake.woke(40'000'000);
    EXPECT_EQ(wake.margin(), WakeMargin::kMost + WakeMargin::kSpare);
}

}  // namespace
