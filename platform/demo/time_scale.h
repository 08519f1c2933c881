// Real time for the game's time at a ratio: a replay sped up, a game played
// slower. Waits come out in whole milliseconds, the fractions carried from
// one to the next, so that none is lost however short the waits.
#pragma once

#include "platform/backend_layer.h"

#include <cstdint>

namespace demo {

class TimeScale {
public:
    // `real` milliseconds of real time for every `game` milliseconds of the
    // game's; the fraction still owed is kept at the new ratio.
    void set(unsigned real, unsigned game) {
        owed_ = owed_ * game / game_;
        real_ = real;
        game_ = game;
    }

    // The real milliseconds to wait for `ms` of the game's.
    unsigned real_ms(unsigned ms) {
        owed_ += std::uint64_t(ms) * real_;
        const auto whole = unsigned(owed_ / game_);
        owed_ %= game_;
        return whole;
    }

private:
    unsigned real_ = 1, game_ = 1;
    std::uint64_t owed_ = 0;  // in 1/game_ ms
};

}  // namespace demo
