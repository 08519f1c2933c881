// The PC speaker for a libretro frontend: a square wave made in whole
// numbers from tone changes stamped on the game's virtual clock, so that the
// same game gives the same samples on every machine.
#pragma once

#include "platform/backend_layer.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace libretro {

constexpr unsigned kSampleRate = 48000;  // 800 samples a frame at 60 frames a second

class Speaker {
public:
    // From virtual time `at_us` on, a square wave of `hz`, or silence for 0.
    void tone(std::uint64_t at_us, unsigned hz);
    // The samples from the last rendered up to virtual time `until_us`,
    // appended to `out` as left and right.
    void render(std::uint64_t until_us, std::vector<std::int16_t>& out);
    // Loudness from 0 to 100.
    void set_volume(int percent) { volume_ = percent < 0 ? 0 : percent > 100 ? 100 : percent; }
    // Silence, with what comes before `at_us` counted as rendered: a run
    // that goes on from a saved moment.
    void restart(std::uint64_t at_us);

private:
    struct Change {
        std::uint64_t sample;
        unsigned divisor;  // of the PC's timer; 0 for silence
    };
    std::int16_t sample(std::uint64_t n) const;

    std::deque<Change> changes_;
    std::uint64_t rendered_ = 0;  // samples made so far
    unsigned divisor_ = 0;
    int volume_ = 100;
};

}  // namespace libretro
