/*
 * Finds the pitch the timer can make, and sums one period of a tone into a table that at() reads
 * by phase.
 */
#include "platform/sound/square_wave.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sdl {

double speaker_frequency(unsigned hz) {
    // A request for 1000 Hz gives 1193.182, rounded to 1193, so about 1000.15 Hz sounds; below 19
    // Hz the divisor stays at 65535.
    const double divisor = std::clamp(std::round(kTimerHz / hz), 1.0, 65535.0);
    return kTimerHz / divisor;
}

SquareWave::SquareWave(double frequency, double sample_rate) : frequency_(frequency), table_(kTableSize + 1, 0.0f) {
    std::vector<double> sine(kTableSize);
    for (int i = 0; i < kTableSize; ++i) sine[i] = std::sin(2 * std::numbers::pi * i / kTableSize);
    std::vector<double> wave(kTableSize, 0.0);
    // 4/pi * sum of sin(k x) / k over odd k: the Fourier series of a square wave.
    for (int k = 1; k * frequency < sample_rate / 2 && k < kTableSize / 2; k += 2)
        for (int i = 0; i < kTableSize; ++i) wave[i] += sine[(std::size_t(k) * i) % kTableSize] / k;
    for (int i = 0; i < kTableSize; ++i) table_[i] = float(kSpeakerLevel * 4 / std::numbers::pi * wave[i]);
    // Repeats the first entry, so at() can read i + 1 from the last slot.
    table_[kTableSize] = table_[0];
}

float SquareWave::at(double phase) const {
    const double pos = phase * kTableSize;
    const int i = std::min(int(pos), kTableSize - 1);
    const float frac = float(pos - i);
    return table_[i] + (table_[i + 1] - table_[i]) * frac;
}

}  // namespace sdl
