// The whole-game pilot: a backend that stands between the game and the
// headless screen and plays tarvune::main from the title to N at the prompt.
//
// - It answers every wait for a key: the title, each life's start and its
//   end-of-life message with the space bar, the play-again prompt (once no
//   ball is left) with N, or with what at_prompt says.
// - At every tick it steers the figure toward what `aim` names, looking a
//   few ticks ahead along the balls' headings; it can lose where a careful
//   player would.
// - It reads only the game's state and the frame shown, and tells the test
//   of each moment through the at_* hooks, called before it answers.
// - A game that runs past 100000 ticks fails the test and is ended with ESC.
#pragma once

#include <functional>

#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/pass_through.h"

// What the figure is steered to.
enum class Aim {
    gift,   // the gift, round the balls
    clear,  // away from the balls and the gift
    ball,   // the first ball of the list
};

class Pilot final : public device::PassThrough {
public:
    explicit Pilot(headless::Backend& screen) : PassThrough(screen), headless_(screen) {}
    // Playing through `below` (which ends on `screen`), as a slower pace.
    Pilot(headless::Backend& screen, device::Backend& below) : PassThrough(below), headless_(screen) {}

    std::function<Aim()> aim = [] { return Aim::gift; };
    std::function<void()> at_start;            // a life waits for its first key
    std::function<void()> at_tick;             // a tick's delay begins
    std::function<void()> at_end;              // the end-of-life message waits
    std::function<void(unsigned)> at_pause;    // a delay that is not a tick's
    std::function<unsigned char()> at_prompt;  // the prompt waits: the key to answer it with

    // Of the last game: lives started, lives ended, ticks.
    int lives = 0, ended = 0, ticks = 0;

    // Plays one game; its exit status.
    int play();

    void wait(unsigned ms, device::Input& in) override;
    bool wait_input(device::Input& in) override;

private:
    // "Press Space bar !", under the status line.
    bool message_shown() const;

    headless::Backend& headless_;
    bool titled_ = false;
};
