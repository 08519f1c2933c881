// Play with two switches: the first turns the figure a quarter turn
// clockwise, the second a quarter turn counter-clockwise (the figure keeps
// going on its own, so turns are enough to steer); at the title and at
// "Press Space bar !" either is Space, at "Play again(Y/N)?" the first is Y
// and the second N. The switches are Space and Enter, and so any key the
// player's [keys] map to them; every other key goes through as it is.
#pragma once

#include "program/layer.h"

#include "platform/pass_through.h"
#include "program/lookout.h"

namespace program {

class Switches final : public device::PassThrough {
public:
    explicit Switches(device::Backend& screen) : PassThrough(screen) {}

    // The game's standing as it changes (a Lookout's at_standing).
    void at(const Standing& standing);

    void poll(device::Input& input) override;
    void wait(unsigned ms, device::Input& input) override;
    bool wait_input(device::Input& input) override;

private:
    // The keystroke a press of the second switch (else the first) gives now.
    device::Keystroke press(bool second);

    // The input with the switches' presses turned into the game's keystrokes.
    class Turned final : public device::Input {
    public:
        Turned(Switches& switches, device::Input& device) : switches_(switches), device_(device) {}
        void key(unsigned char ascii, unsigned char scan) override;
        void text(char32_t code_point) override;
        void quit() override { device_.quit(); }

    private:
        void give(device::Keystroke k) { device_.key(k.ascii, k.scan); }
        Switches& switches_;
        device::Input& device_;
    };

    Standing standing_;
    int last_ = 0;  // the direction of the last arrow sent this life, as the game numbers them; 0 for none
};

}  // namespace program
