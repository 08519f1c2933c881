/*
 * Stands between the screen and the game, turning two switches into arrows, Space, Y and N. The
 * polling and waiting calls hand the screen a Turned, which routes the switches to down(), up()
 * and press(), and then call check() for a long press come due. held_since_ is set while a press
 * is undecided; a release, check() or a change of prompt clears it, so one press gives one
 * keystroke at most.
 */
#include "program/switches.h"

#include <algorithm>
#include <limits>

#include "game/state.h"

namespace program {

namespace {

constexpr device::Keystroke kSpace{' ', 57}, kYes{'y', 21}, kNo{'n', 49};
constexpr unsigned char kEnter = 13;
const char kPlayAgain[] = "Play again(Y/N)?";
// How long a key wait sleeps while the first switch is held: its release
// reaches the game this soon.
constexpr unsigned kHeldWaitMs = 20;

// The arrow of each direction the game numbers: 1 right, 2 down, 3 left, 4 up.
constexpr device::Keystroke kArrows[] = {{0, 77}, {0, 80}, {0, 75}, {0, 72}};

void give(device::Keystroke k, device::Input& game) { game.key(k.ascii, k.scan); }

}  // namespace

void Switches::at(const Standing& standing) {
    if (!standing.prompt.empty()) last_ = 0;
    // held_ stays set, so repeats of the key still down start no new press.
    if (standing.prompt != standing_.prompt) held_since_.reset();
    standing_ = standing;
}

bool Switches::gives_space() const {
    return standing_.prompt != kPlayAgain && (!standing_.playing || !standing_.prompt.empty());
}

device::Keystroke Switches::press(bool clockwise) {
    if (standing_.prompt == kPlayAgain) return clockwise ? kYes : kNo;
    if (gives_space()) return kSpace;
    // Clockwise is the next direction, counter-clockwise the one before.
    const int from = last_ ? last_ : dirfrt;
    // From 4, clockwise gives 4 % 4 + 1 = 1; from 1, counter-clockwise gives 3 % 4 + 1 = 4.
    last_ = clockwise ? from % 4 + 1 : (from + 2) % 4 + 1;
    return kArrows[last_ - 1];
}

void Switches::down(device::Input& game) {
    // Without this a held key's repeats would restart the hold or give Space again.
    if (held_) return;
    held_ = true;
    if (gives_space())
        give(kSpace, game);
    else
        held_since_ = clock_();
}

void Switches::up(device::Input& game) {
    held_ = false;
    // Already given, as Space or a long press, or dropped when the prompt changed.
    if (!held_since_) return;
    held_since_.reset();
    give(press(true), game);
}

void Switches::check(device::Input& game) {
    if (!held_since_ || clock_() - *held_since_ < long_ms_) return;
    held_since_.reset();
    give(press(false), game);
}

unsigned Switches::until_long() const {
    if (!held_since_) return std::numeric_limits<unsigned>::max();
    const std::uint64_t held = clock_() - *held_since_;
    // Tested first because the unsigned difference would wrap once the hold is overdue.
    return held >= long_ms_ ? 0 : unsigned(long_ms_ - held);
}

void Switches::Turned::key(unsigned char ascii, unsigned char scan) {
    if (ascii == ' ')
        switches_.down(game_);
    else if (ascii == kEnter)
        give(switches_.press(false), game_);
    else
        game_.key(ascii, scan);
}

void Switches::Turned::text(char32_t code_point) {
    if (code_point == U' ')
        switches_.down(game_);
    else
        game_.text(code_point);
}

void Switches::Turned::release(unsigned char ascii, unsigned char scan) {
    if (ascii == ' ')
        switches_.up(game_);
    else
        game_.release(ascii, scan);
}

void Switches::poll(device::Input& input) {
    Turned turned(*this, input);
    screen_.poll(turned);
    check(input);
}

// A long press is given as it comes due, within the wait.
void Switches::wait(unsigned ms, device::Input& input) {
    Turned turned(*this, input);
    unsigned left = ms;
    // The body runs once even for 0 ms, so input is still read. With 100 ms to wait and a long
    // press due in 30, it waits 30, gives the turn, then waits 70.
    do {
        const unsigned part = std::min(left, until_long());
        screen_.wait(part, turned);
        check(input);
        left -= part;
    } while (left > 0);
}

bool Switches::wait_input(device::Input& input) {
    Turned turned(*this, input);
    // With no press pending it may block; otherwise a long press would come due unnoticed, so the
    // wait below is short and returns true.
    if (!held_since_) {
        const bool more = screen_.wait_input(turned);
        check(input);
        return more;
    }
    screen_.wait(std::min(until_long(), kHeldWaitMs), turned);
    check(input);
    return true;
}

}  // namespace program
