#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/sdl/speaker.h"
#include "platform/sound/square_wave.h"
#include "platform/system/clock.h"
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

// What the speaker plays through SDL's disk audio driver while `play` runs
// on it, after 150 ms of silence.
std::vector<float> record(const std::function<void(sdl::Speaker&)>& play) {
    return disk_recording([&] {
        sdl::Speaker speaker;
        speaker.open();
        EXPECT_TRUE(speaker.is_open()) << SDL_GetError();
        sdl::sleep_until(sdl::now() + 150 * sdl::kMillisecond);
        play(speaker);
        sdl::sleep_until(sdl::now() + 150 * sdl::kMillisecond);
        speaker.close();
    });
}

float peak(const std::vector<float>& samples, Span s) {
    float p = 0;
    for (long i = s.first; i < s.end; ++i) p = std::max(p, std::fabs(samples[i]));
    return p;
}

constexpr double kTolerance = 0.100 * 0.02;

// A span of sound lasts as long as the clock says between the two calls
// that began and ended it.
void expect_length(Span s, Stamp from, Stamp to) {
    const double length = (s.end - s.first) / kRate;
    EXPECT_GE(length, double(to.before - from.after) * 1e-9 - kTolerance);
    EXPECT_LE(length, double(to.after - from.before) * 1e-9 + kTolerance);
}

// The speaker through SDL's disk audio driver: a 200 Hz click is in the
// recorded samples, at its frequency, and for as long as the clock says
// between the two calls. The test's own sleep of 100 ms may oversleep on a
// loaded machine; the speaker is held to what it was asked, not to that.
TEST(Speaker, DiskDriverRecordsTheClick) {
    Stamp on{}, off{};
    const std::vector<float> samples = record([&](sdl::Speaker& speaker) {
        on = stamped([&] { speaker.tone(200); });
        sdl::sleep_until(on.before + 100 * sdl::kMillisecond);
        off = stamped([&] { speaker.tone(0); });
    });
    Span s = sounding(samples);
    ASSERT_GE(s.first, 0) << "no tone in " << samples.size() << " samples";
    expect_length(s, on, off);
    auto crossings = zero_crossings(samples, s);
    ASSERT_GE(crossings.size(), 30u);
    const double periods = (crossings.size() - 1) / 2.0;
    const double hz = periods * kRate / (crossings.back() - crossings.front());
    EXPECT_NEAR(hz, 200, 200 * 0.02);
    EXPECT_NEAR(peak(samples, s), sdl::kSpeakerLevel, sdl::kSpeakerLevel * 0.25) << "about -12 dBFS";
}

// Silent long enough, the speaker closes its device; the next tone opens it
// again and sounds whole (the disk driver starts its file again on opening).
TEST(Speaker, ARestingSpeakerOpensAgainForAWholeTone) {
    Stamp on{}, off{};
    const std::vector<float> samples = record([&](sdl::Speaker& speaker) {
        speaker.rest(150 * sdl::kMillisecond);
        EXPECT_FALSE(speaker.is_open());
        on = stamped([&] { speaker.tone(200); });
        EXPECT_TRUE(speaker.is_open());
        sdl::sleep_until(on.before + 100 * sdl::kMillisecond);
        off = stamped([&] { speaker.tone(0); });
        speaker.rest(1000 * sdl::kMillisecond);
        EXPECT_TRUE(speaker.is_open()) << "silent only just now";
    });
    Span s = sounding(samples);
    ASSERT_GE(s.first, 0) << "no tone in " << samples.size() << " samples";
    expect_length(s, on, off);
}

// A tone muted in its middle, at half the volume: silent at once while
// muted, sounding again when unmuted, at half the level.
TEST(Speaker, MuteSilencesAToneAtOnceAndUnmutingBringsItBack) {
    Stamp on{}, mute{}, unmute{}, off{};
    const std::vector<float> samples = record([&](sdl::Speaker& speaker) {
        speaker.set_volume(50);
        on = stamped([&] { speaker.tone(200); });
        sdl::sleep_until(on.before + 100 * sdl::kMillisecond);
        mute = stamped([&] { speaker.set_muted(true); });
        sdl::sleep_until(on.before + 200 * sdl::kMillisecond);
        unmute = stamped([&] { speaker.set_muted(false); });
        sdl::sleep_until(on.before + 300 * sdl::kMillisecond);
        off = stamped([&] { speaker.tone(0); });
    });
    const std::vector<Span> heard = sounds(samples);
    ASSERT_EQ(heard.size(), 2u) << "the tone, muted in the middle";
    expect_length(heard[0], on, mute);
    expect_length(heard[1], unmute, off);
    EXPECT_NEAR(peak(samples, heard[0]), sdl::kSpeakerLevel / 2, sdl::kSpeakerLevel * 0.15) << "half volume";
}

}  // namespace
