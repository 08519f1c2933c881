// The controller's pause and its question before quitting, as the desktop's
// controller has them: Start pauses and any button goes on; Back asks, Back
// again quits (ESC to the game), any other button goes on.
#pragma once

#include "program/layer.h"

namespace libretro {

class Hold {
public:
    enum class Answer {
        none,   // nothing was held: the press does what it does
        taken,  // it ended the hold, and does nothing more
        quit,   // it answered the question: ESC for the game
    };

    void pause() { start(State::paused); }
    void ask_to_quit() { start(State::asking); }
    bool holding() const { return state_ != State::none; }
    // A button or key pressed (`back` for Back): what it does to the hold.
    Answer press(bool back);
    // The hold's line, once a second while it lasts; null otherwise.
    const char* message();

private:
    enum class State { none, paused, asking };
    void start(State state) {
        state_ = state;
        frames_ = 0;
    }

    State state_ = State::none;
    unsigned frames_ = 0;
};

}  // namespace libretro
