// One replay of a demo, flat out on a screen nobody sees: what the best
// ten's proofs, --timedemo and --verify all read of a demo.
#pragma once

#include "program/layer.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/demo/demo.h"

namespace scores {

// A game of the run, as the best ten counts it.
struct Game {
    int points = 0;
    std::uint64_t ticks = 0;
};

struct Replay {
    int status = 0;       // the game's exit status
    std::string verdict;  // where it left the recording; empty when it followed it to the end
    bool cut = false;     // it stopped where the recording was cut short
    std::uint64_t departed_tick = 0, departed_call = 0;  // where it left the recording
    std::string departure;                               // what happened there
    std::uint64_t delays = 0;                            // of the whole run
    std::vector<Game> games;                             // every game begun, the last as the run ended it
    std::uint64_t game_call = 0;                         // the device call at which the last game began
    int lives = 0;                                       // at the end, none below 0
    std::uint64_t frame = 0;                             // the final screen's hash, as the demo's version hashes it
};

// Replays `demo` from a freshly reset game.
Replay replay(const demo::Demo& demo);

}  // namespace scores
