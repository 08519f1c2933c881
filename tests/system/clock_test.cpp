#include <gtest/gtest.h>

#include "platform/system/clock.h"

namespace {

using sdl::WakeMargin;

// The final wait's margin: how late the recent wake-ups were, but for the
// latest one in a hundred, and a spare, so that a quiet machine spins little
// from the first wake-up on, a rare late wake-up costs no spin for the next
// few hundred, and lateness that keeps coming is provided for until it is no
// longer recent; lateness past a few tens of microseconds, a busy machine's
// or a spike's, is not chased: the spin stays that short whatever the load.
TEST(ClockWakeMargin, FollowsTheRecentWakeUpsButTheLatestFew) {
    WakeMargin wake;
    EXPECT_EQ(wake.margin(), WakeMargin::kStart) << "before any sleep";
    wake.woke(8'000);
    EXPECT_EQ(wake.margin(), 8'000 + WakeMargin::kSpare) << "from the first on";
    wake.woke(20'000);
    EXPECT_EQ(wake.margin(), 20'000 + WakeMargin::kSpare) << "a few wake-ups: none forgiven";
    for (std::size_t i = 2; i < WakeMargin::kRecent; ++i) wake.woke(8'000);
    EXPECT_EQ(wake.margin(), 8'000 + WakeMargin::kSpare) << "among the window's, forgiven";
    wake.woke(28'000);
    wake.woke(22'000);
    wake.woke(25'000);
    EXPECT_EQ(wake.margin(), 22'000 + WakeMargin::kSpare) << "a third late one provided for, as late as the least";
    for (std::size_t i = 3; i < WakeMargin::kRecent; ++i) wake.woke(-5'000);
    EXPECT_EQ(wake.margin(), 22'000 + WakeMargin::kSpare) << "kept while they are recent";
    wake.woke(0);
    EXPECT_EQ(wake.margin(), WakeMargin::kSpare) << "forgotten once they are not; an early wake-up counts as none";
    for (std::size_t i = 0; i < WakeMargin::kRecent; ++i) wake.woke(400'000);
    EXPECT_EQ(wake.margin(), WakeMargin::kMost + WakeMargin::kSpare)
        << "a busy machine's lateness taken, not spun away";
    wake.woke(40'000'000);
    EXPECT_EQ(wake.margin(), WakeMargin::kMost + WakeMargin::kSpare) << "nor a spike's";
}

}  // namespace
