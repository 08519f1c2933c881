#include "program/switches.h"

#include "game/state.h"

namespace program {

namespace {

constexpr device::Keystroke kSpace{' ', 57}, kYes{'y', 21}, kNo{'n', 49};
constexpr unsigned char kEnter = 13;

// The arrow of each direction the game numbers: 1 right, 2 down, 3 left, 4 up.
constexpr device::Keystroke kArrows[] = {{0, 77}, {0, 80}, {0, 75}, {0, 72}};

}  // namespace

void Switches::at(const Standing& standing) {
    if (!standing.prompt.empty()) last_ = 0;
    standing_ = standing;
}

device::Keystroke Switches::press(bool second) {
    if (standing_.prompt == "Play again(Y/N)?") return second ? kNo : kYes;
    if (!standing_.playing || !standing_.prompt.empty()) return kSpace;
    // Clockwise is the next direction, counter-clockwise the one before.
    const int from = last_ ? last_ : dirfrt;
    last_ = second ? (from + 2) % 4 + 1 : from % 4 + 1;
    return kArrows[last_ - 1];
}

void Switches::Turned::key(unsigned char ascii, unsigned char scan) {
    if (ascii == ' ' || ascii == kEnter)
        give(switches_.press(ascii == kEnter));
    else
        device_.key(ascii, scan);
}

void Switches::Turned::text(char32_t code_point) {
    if (code_point == U' ')
        give(switches_.press(false));
    else
        device_.text(code_point);
}

void Switches::poll(device::Input& input) {
    Turned turned(*this, input);
    screen_.poll(turned);
}

void Switches::wait(unsigned ms, device::Input& input) {
    Turned turned(*this, input);
    screen_.wait(ms, turned);
}

bool Switches::wait_input(device::Input& input) {
    Turned turned(*this, input);
    return screen_.wait_input(turned);
}

}  // namespace program
