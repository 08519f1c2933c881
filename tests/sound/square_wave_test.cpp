#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/sound/square_wave.h"
#include "tests/sdl/samples.h"

namespace {

TEST(SquareWave, FrequencyIsWhatTheTimerDivisorMakes) {
    const struct {
        unsigned hz;
        double divisor;
    } cases[] = {{200, 5966}, {100, 11932}, {1900, 628}, {3000, 398}, {1, 65535}, {5000000, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hz);
        EXPECT_DOUBLE_EQ(sdl::speaker_frequency(c.hz), 1193182.0 / c.divisor);
    }
}

// The amplitude of harmonic k in one period of the wave.
double harmonic(const sdl::SquareWave& wave, int k) {
    const int n = 8192;
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += wave.at(double(i) / n) * std::sin(2 * std::numbers::pi * k * i / n);
    return 2 * sum / n;
}

TEST(SquareWave, HasTheOddHarmonicsBelowNyquistOnly) {
    // 3000 Hz at 48 kHz: harmonics 1, 3, 5, 7 lie below 24 kHz, 9 above it.
    sdl::SquareWave wave(3000, kRate);
    const double level = sdl::kSpeakerLevel * 4 / std::numbers::pi;
    EXPECT_NEAR(harmonic(wave, 1), level, 1e-3);
    EXPECT_NEAR(harmonic(wave, 2), 0, 1e-4);
    EXPECT_NEAR(harmonic(wave, 7), level / 7, 1e-3);
    EXPECT_NEAR(harmonic(wave, 9), 0, 1e-4);
    EXPECT_NEAR(harmonic(wave, 11), 0, 1e-4);
    // 100 Hz keeps 119 odd harmonics: very nearly the ideal square.
    sdl::SquareWave low(100, kRate);
    EXPECT_NEAR(low.at(0.25), sdl::kSpeakerLevel, 0.01);
    EXPECT_NEAR(low.at(0.75), -sdl::kSpeakerLevel, 0.01);
    EXPECT_FLOAT_EQ(low.at(0), 0);
}

}  // namespace
