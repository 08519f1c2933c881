// The PC speaker's square wave, band-limited for a sample rate.
#pragma once

#include "platform/backend_layer.h"

#include <vector>

namespace sdl {

constexpr double kTimerHz = 1193182.0;  // the PC's programmable interval timer
constexpr double kSpeakerLevel = 0.25;  // about -12 dBFS

// The frequency the timer actually makes for a request of `hz` (> 0): the
// nearest 16-bit divisor of its clock.
double speaker_frequency(unsigned hz);

// One period of a square wave of amplitude kSpeakerLevel built from its odd
// harmonics below the Nyquist frequency, so nothing aliases.
class SquareWave {
public:
    static constexpr int kTableSize = 4096;

    SquareWave(double frequency, double sample_rate);
    double frequency() const { return frequency_; }
    // The wave at `phase` (0 to 1, one period), linearly interpolated.
    float at(double phase) const;

private:
    double frequency_;
    std::vector<float> table_;
};

}  // namespace sdl
