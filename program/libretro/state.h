// A save state: the demo of the run so far, and where between two frames
// the run stood. Its text is a few lines of numbers, then the demo's file
// text (see docs/libretro.md).
#pragma once

#include "program/layer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/stepper.h"
#include "platform/demo/demo.h"
#include "platform/libretro/screen.h"

namespace libretro {

// The frontend is told this size once, and every state fits in it: a run
// whose demo outgrows it has no more save states.
constexpr std::size_t kStateSize = 1u << 20;

struct State {
    host::Stepper::Moment moment;
    std::int64_t start_seconds = 0;        // what the clock read at the run's start
    std::uint32_t buttons = 0;             // the controller's buttons held, a bit each
    std::vector<Screen::Pressed> pending;  // pressed but not yet handed over
    demo::Demo demo;                       // compact: its inputs and clock readings
};

// The state's text, padded with zeros to kStateSize; empty when it would not fit.
std::string write_state(const State& state);
// The state in `bytes` (zeros after its text are padding); nullopt with why.
// Any bytes at all may come in.
std::optional<State> read_state(std::string_view bytes, std::string& why);

}  // namespace libretro
