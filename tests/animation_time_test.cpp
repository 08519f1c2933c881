#include "platform/demo/animation_time.h"

#include <gtest/gtest.h>

namespace {

using Clock = demo::AnimationTime::Clock;
using std::chrono::milliseconds;

Clock::time_point at(int ms) { return Clock::time_point(milliseconds(ms)); }

// An animation runs from its first frame's handing over to its last frame
// shown, the drawing between frames (key polls only) included; a wait ends
// it, and the time up to the next animation is none of it.
TEST(AnimationTime, CountsItsFramesAndTheDrawingBetweenThem) {
    demo::AnimationTime time;
    EXPECT_EQ(time.total(), Clock::duration{});
    time.frame_begins(at(100));
    time.frame_shown(at(116));
    time.frame_begins(at(120));  // 4 ms of drawing
    time.frame_shown(at(133));
    EXPECT_TRUE(time.animating());
    EXPECT_EQ(time.current(), milliseconds(33));
    time.ended();
    EXPECT_FALSE(time.animating());
    EXPECT_EQ(time.current(), Clock::duration{});
    time.ended();  // a second wait adds nothing
    time.frame_begins(at(5000));
    time.frame_shown(at(5017));
    EXPECT_EQ(time.current(), milliseconds(17));
    EXPECT_EQ(time.total(), milliseconds(50));
}

}  // namespace
