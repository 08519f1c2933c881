#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/sdl/clock.h"
#include "platform/sdl/speaker.h"
#include "platform/sdl/square_wave.h"
#include "tests/sdl/samples.h"

namespace {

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
