// How long a tone's start waits when the speaker's device rests (closed
// while silent) against an open one: the time the tone call takes, which
// for a resting device is the opening of the audio device. Each the median
// of 21 tones.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/sdl/speaker.h"
#include "platform/system/clock.h"

namespace {

double median_ms(std::vector<sdl::Nanos> v) {
    std::sort(v.begin(), v.end());
    return double(v[v.size() / 2]) / 1e6;
}

}  // namespace

int main() {
    sdl::Speaker speaker;
    speaker.open();
    if (!speaker.is_open()) {
        std::fprintf(stderr, "no audio device\n");
        return 1;
    }
    std::vector<sdl::Nanos> open, rested;
    for (int i = 0; i < 21; ++i)
        for (bool rest : {false, true}) {
            if (rest) speaker.rest(0);
            const sdl::Nanos start = sdl::now();
            speaker.tone(1000);
            (rest ? rested : open).push_back(sdl::now() - start);
            sdl::sleep_until(sdl::now() + 30 * sdl::kMillisecond);
            speaker.tone(0);
            sdl::sleep_until(sdl::now() + 30 * sdl::kMillisecond);
        }
    std::printf("tone_start open %.3f\ntone_start rested %.3f\n", median_ms(open), median_ms(rested));
    speaker.close();
    return 0;
}
