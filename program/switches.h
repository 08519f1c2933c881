// Play with one or two switches. A brief press of the first turns the
// figure a quarter turn clockwise, given when it is let go; held for the
// long press, it turns counter-clockwise the moment the hold is long enough,
// and its release adds nothing. The second switch turns counter-clockwise at
// once. The figure keeps going on its own, so turns are enough to steer. At
// the title and at "Press Space bar !" a press of either is Space, given at
// once; at "Play again(Y/N)?" a brief press of the first is Y, a long press
// or the second switch N. The switches are Space and Enter, and so any key
// or button the player's [keys] map to them; every other key goes through
// as it is. The game sees only the keystrokes given, never how long a
// switch was held.
#pragma once

#include "program/layer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "platform/pass_through.h"
#include "program/lookout.h"

namespace program {

class Switches final : public device::PassThrough {
public:
    // `clock` reads milliseconds on the clock `screen` waits by; a hold of
    // the first switch for `long_ms` is a long press.
    Switches(device::Backend& screen, std::function<std::uint64_t()> clock, unsigned long_ms)
        : PassThrough(screen), clock_(std::move(clock)), long_ms_(long_ms) {}

    // The game's standing as it changes (a Lookout's at_standing). A press
    // still held when a prompt comes or goes gives nothing.
    void at(const Standing& standing);

    void poll(device::Input& input) override;
    void wait(unsigned ms, device::Input& input) override;
    bool wait_input(device::Input& input) override;

private:
    // The keystroke a clockwise (else counter-clockwise) press gives now.
    device::Keystroke press(bool clockwise);
    // Whether a press now is Space, given as the switch goes down.
    bool gives_space() const;
    // The first switch goes down (again, for a held key's repeats), or up.
    void down(device::Input& game);
    void up(device::Input& game);
    // A hold that has lasted the long press gives its keystroke.
    void check(device::Input& game);
    // Milliseconds until the hold is a long press; as long as can be when
    // no press waits for its release.
    unsigned until_long() const;

    // The input with the switches' presses turned into the game's keystrokes.
    class Turned final : public device::Input {
    public:
        Turned(Switches& switches, device::Input& game) : switches_(switches), game_(game) {}
        void key(unsigned char ascii, unsigned char scan) override;
        void text(char32_t code_point) override;
        void release(unsigned char ascii, unsigned char scan) override;
        void quit() override { game_.quit(); }

    private:
        Switches& switches_;
        device::Input& game_;
    };

    std::function<std::uint64_t()> clock_;
    unsigned long_ms_;
    Standing standing_;
    int last_ = 0;       // the direction of the last arrow sent this life, as the game numbers them; 0 for none
    bool held_ = false;  // the first switch is down
    std::optional<std::uint64_t> held_since_;  // when it went down, while its press is not yet given
};

}  // namespace program
