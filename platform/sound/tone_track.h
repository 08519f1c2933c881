// Tone changes stamped on the monotonic clock, rendered sample-exact into
// the audio buffers, so a tone lasts what the clock says whatever the audio
// callbacks' timing.
#pragma once

#include "platform/backend_layer.h"

#include <cstdint>
#include <deque>

#include "platform/sound/square_wave.h"
#include "platform/system/clock.h"

namespace sdl {

class ToneTrack {
public:
    // `buffer` is the callback's size in samples.
    ToneTrack(double sample_rate, int buffer);

    // From `at` on, play `wave`, or silence for null.
    void change(Nanos at, const SquareWave* wave);
    // The next `count` samples, rendered at time `now`.
    void render(float* out, int count, Nanos now);

private:
    struct Change {
        Nanos at;
        const SquareWave* wave;
    };
    double sample_of(Nanos t) const;
    void anchor(Nanos now, double target);

    double rate_;
    double margin_;  // samples between the clock's now and the end of the buffer being rendered
    std::deque<Change> changes_;
    const SquareWave* playing_ = nullptr;
    double phase_ = 0;
    std::int64_t rendered_ = 0;
    Nanos anchor_ = 0;  // the time of sample 0
    bool anchored_ = false;
};

}  // namespace sdl
