// Rendered speaker samples, as the audio tests read them.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/temp_name.h"

constexpr double kRate = 48000;

// Where a tone sounds in the rendered samples: first and one past the last
// non-zero sample.
struct Span {
    long first = -1, end = -1;
};

inline Span sounding(const std::vector<float>& samples) {
    Span s;
    for (long i = 0; i < long(samples.size()); ++i)
        if (samples[i] != 0) {
            if (s.first < 0) s.first = i;
            s.end = i + 1;
        }
    return s;
}

// The stretches of sound in a recording: runs of samples split by 5 ms or
// more of exact silence, which no tone of the speaker has.
inline std::vector<Span> sounds(const std::vector<float>& samples) {
    const long gap = long(0.005 * kRate);
    std::vector<Span> found;
    for (long i = 0; i < long(samples.size()); ++i) {
        if (samples[i] == 0) continue;
        if (found.empty() || i - found.back().end >= gap)
            found.push_back({i, i + 1});
        else
            found.back().end = i + 1;
    }
    return found;
}

// What SDL's disk audio driver records while `play` runs; `play` opens and
// closes the audio device itself.
inline std::vector<float> disk_recording(const std::function<void()>& play) {
    std::string path = temp_pattern("tarvune-audio");
    const int fd = mkstemp(path.data());
    EXPECT_GE(fd, 0);
    ::close(fd);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    play();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::vector<float> samples;
    {
        std::ifstream in(path, std::ios::binary);
        for (float f; in.read(reinterpret_cast<char*>(&f), sizeof f);) samples.push_back(f);
    }
    // Closed first: Windows removes no file that is open.
    EXPECT_EQ(std::remove(path.c_str()), 0) << "the recording " << path << " is left behind";
    return samples;
}
