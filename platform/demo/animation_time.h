// The real time the game's animations take: their frames, paced by the
// display, and the drawing between them. An assisted pace slows the game's
// waits and a replay's speed hastens them, but neither touches an animation:
// a demo's clock counts one as it went.
#pragma once

#include "platform/backend_layer.h"

#include <algorithm>
#include <chrono>

namespace demo {

class AnimationTime {
public:
    using Clock = std::chrono::steady_clock;

    // A paced frame is handed over at `at`: the first of an animation starts it.
    void frame_begins(Clock::time_point at) {
        if (!animating_) start_ = at;
        animating_ = true;
        shown_ = std::max(shown_, at);
    }
    // That frame was shown by `at`.
    void frame_shown(Clock::time_point at) { shown_ = at; }
    // The game waits (for a delay or a key): the animation, if any, is over.
    void ended() {
        done_ += current();
        animating_ = false;
    }

    bool animating() const { return animating_; }
    // From the first frame of the animation going on to its latest one shown.
    Clock::duration current() const { return animating_ ? shown_ - start_ : Clock::duration{}; }
    // Of every animation so far.
    Clock::duration total() const { return done_ + current(); }

private:
    bool animating_ = false;
    Clock::time_point start_{}, shown_{};
    Clock::duration done_{};
};

}  // namespace demo
