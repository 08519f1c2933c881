// Rendered speaker samples, as the audio tests read them.
#pragma once

#include <vector>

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
