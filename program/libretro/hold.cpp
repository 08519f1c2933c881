/*
 * Any press ends a hold, but only Back during the quit question answers quit.
 */
#include "program/libretro/hold.h"

namespace libretro {

Hold::Answer Hold::press(bool back) {
    if (state_ == State::none) return Answer::none;
    const bool quits = back && state_ == State::asking;
    state_ = State::none;
    return quits ? Answer::quit : Answer::taken;
}

const char* Hold::message() {
    // Counts calls, one a frame: calls 0, 60 and 120 give the line.
    if (state_ == State::none || frames_++ % 60 != 0) return nullptr;
    return state_ == State::paused ? "Paused: any button goes on"
                                   : "Quit? Select again quits, any other button goes on";
}

}  // namespace libretro
