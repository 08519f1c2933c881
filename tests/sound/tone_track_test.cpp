#include <gtest/gtest.h>

#include <vector>

#include "platform/sound/square_wave.h"
#include "platform/sound/tone_track.h"
#include "platform/system/clock.h"
#include "tests/sdl/samples.h"

namespace {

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

// A device opened for a tone renders its first buffer after the tone began,
// even after it ended: the tone is played whole, from the first sample.
TEST(ToneTrack, AToneStampedBeforeTheFirstBufferIsPlayedWhole) {
    for (int late_ms : {5, 60, 300}) {
        SCOPED_TRACE(testing::Message() << late_ms << " ms late");
        const int buffer = 512;
        sdl::SquareWave wave(200, kRate);
        sdl::ToneTrack track(kRate, buffer);
        const sdl::Nanos on = 5'000'000'000, off = on + 100 * sdl::kMillisecond;
        track.change(on, &wave);
        std::vector<float> out;
        bool stopped = false;
        for (int n = 0; n < 60; ++n) {
            const sdl::Nanos t = on + late_ms * sdl::kMillisecond + sdl::Nanos(n * buffer / kRate * 1e9);
            if (!stopped && t >= off) track.change(off, nullptr), stopped = true;
            std::vector<float> block(buffer);
            track.render(block.data(), buffer, t);
            out.insert(out.end(), block.begin(), block.end());
        }
        const Span s = sounding(out);
        ASSERT_GE(s.first, 0);
        EXPECT_NEAR(s.end - s.first, 4800, 2);
        EXPECT_LT(s.first, 2 * buffer) << "no more silence than the pipeline's";
    }
}

}  // namespace
