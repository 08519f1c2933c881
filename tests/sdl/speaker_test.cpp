#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/clock.h"
#include "platform/sdl/speaker.h"
#include "platform/sdl/square_wave.h"
#include "platform/sdl/tone_track.h"

namespace {

constexpr double kRate = 48000;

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
    for (int i = 0; i < n; ++i) sum += wave.at(double(i) / n) * std::sin(2 * M_PI * k * i / n);
    return 2 * sum / n;
}

TEST(SquareWave, HasTheOddHarmonicsBelowNyquistOnly) {
    // 3000 Hz at 48 kHz: harmonics 1, 3, 5, 7 lie below 24 kHz, 9 above it.
    sdl::SquareWave wave(3000, kRate);
    const double level = sdl::kSpeakerLevel * 4 / M_PI;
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

// Where a tone sounds in the rendered samples: first and one past the last
// non-zero sample.
struct Span {
    long first = -1, end = -1;
};

Span sounding(const std::vector<float>& samples) {
    Span s;
    for (long i = 0; i < long(samples.size()); ++i)
        if (samples[i] != 0) {
            if (s.first < 0) s.first = i;
            s.end = i + 1;
        }
    return s;
}

struct Callbacks {
    const char* name;
    double clock_ratio;  // audio samples consumed per sample of real time
    int jitter;          // a callback's lateness, in samples, cycling 0..jitter
};

// A 100 ms tone stamped 50 ms into a run, rendered by callbacks of 512
// samples whose timing wanders: the tone lasts 4800 samples all the same,
// and starts within a few buffers of when it was stamped.
TEST(ToneTrack, ToneLastsWhatTheClockSaysWhateverTheCallbacks) {
    const Callbacks cases[] = {
        {"on time", 1.0, 0},
        {"jittery", 1.0, 300},
        {"audio clock 2% fast", 1.02, 0},
        {"audio clock 2% slow", 0.98, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int buffer = 512;
        sdl::SquareWave wave(200, kRate);
        sdl::ToneTrack track(kRate, buffer);
        const sdl::Nanos t0 = 5'000'000'000;
        auto callback_time = [&](int n) {
            const double sample = double(n) * buffer / c.clock_ratio + (n * 7919 % (c.jitter + 1));
            return t0 + sdl::Nanos(sample / kRate * 1e9);
        };
        // Ten seconds of silence first: the clocks drift apart meanwhile.
        const int idle = int(10 * kRate / buffer);
        const sdl::Nanos on = callback_time(idle) + 50 * sdl::kMillisecond;
        const sdl::Nanos off = on + 100 * sdl::kMillisecond;
        std::vector<float> out;
        bool started = false, stopped = false;
        for (int n = 0; n < idle + 40; ++n) {
            const sdl::Nanos t = callback_time(n);
            if (!started && t >= on) track.change(on, &wave), started = true;
            if (!stopped && t >= off) track.change(off, nullptr), stopped = true;
            std::vector<float> block(buffer);
            track.render(block.data(), buffer, t);
            if (n >= idle) out.insert(out.end(), block.begin(), block.end());
        }
        Span s = sounding(out);
        ASSERT_GE(s.first, 0);
        EXPECT_NEAR(s.end - s.first, 4800, 2);
        const long stamped = long(0.05 * kRate);
        EXPECT_GT(s.first, stamped);
        EXPECT_LT(s.first, stamped + 4 * buffer) << "latency";
    }
}

// A zero crossing between two samples, in fractional samples.
std::vector<double> zero_crossings(const std::vector<float>& x, Span s) {
    std::vector<double> at;
    for (long i = s.first + 1; i < s.end; ++i)
        if ((x[i - 1] > 0) != (x[i] > 0) && x[i] != 0) at.push_back(i - 1 + x[i - 1] / (x[i - 1] - x[i]));
    return at;
}

// When a call made its stamp on the clock: between the readings around it.
struct Stamp {
    sdl::Nanos before, after;
};

template <class Call>
Stamp stamped(Call call) {
    const sdl::Nanos before = sdl::now();
    call();
    return {before, sdl::now()};
}

// The speaker through SDL's disk audio driver: a 200 Hz click is in the
// recorded samples, at its frequency, and for as long as the clock says
// between the two calls. The test's own sleep of 100 ms may oversleep on a
// loaded machine; the speaker is held to what it was asked, not to that.
TEST(Speaker, DiskDriverRecordsTheClick) {
    char path[] = "/tmp/tarvune-audio-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path, 1);
    Stamp on{}, off{};
    {
        sdl::Speaker speaker;
        speaker.open();
        ASSERT_TRUE(speaker.is_open()) << SDL_GetError();
        sdl::sleep_until(sdl::now() + 150 * sdl::kMillisecond);
        on = stamped([&] { speaker.tone(200); });
        sdl::sleep_until(on.before + 100 * sdl::kMillisecond);
        off = stamped([&] { speaker.tone(0); });
        sdl::sleep_until(sdl::now() + 150 * sdl::kMillisecond);
        speaker.close();
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(path, std::ios::binary);
    std::vector<float> samples;
    for (float f; in.read(reinterpret_cast<char*>(&f), sizeof f);) samples.push_back(f);
    std::remove(path);

    Span s = sounding(samples);
    ASSERT_GE(s.first, 0) << "no tone in " << samples.size() << " samples";
    const double length = (s.end - s.first) / kRate, tolerance = 0.100 * 0.02;
    EXPECT_GE(length, double(off.before - on.after) * 1e-9 - tolerance);
    EXPECT_LE(length, double(off.after - on.before) * 1e-9 + tolerance);
    auto crossings = zero_crossings(samples, s);
    ASSERT_GE(crossings.size(), 30u);
    const double periods = (crossings.size() - 1) / 2.0;
    const double hz = periods * kRate / (crossings.back() - crossings.front());
    EXPECT_NEAR(hz, 200, 200 * 0.02);
    float peak = 0;
    for (long i = s.first; i < s.end; ++i) peak = std::max(peak, std::fabs(samples[i]));
    EXPECT_NEAR(peak, sdl::kSpeakerLevel, sdl::kSpeakerLevel * 0.25) << "about -12 dBFS";
}

}  // namespace
