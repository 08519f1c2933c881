/*
 * Looks buttons up in one constant table and steadies sticks and triggers with two thresholds
 * each. Stick axes first become a direction, which then borrows its keystroke from the matching
 * D-pad row, so both steer alike. Nothing is remembered here: the caller keeps the last direction
 * or trigger state and passes it back in.
 */
#include "platform/keyboard/pad.h"

#include <cstdlib>

namespace pc {

namespace {

constexpr int kDeadZone = 16000;  // half the stick's travel
// Must stay below kDeadZone: the gap stops a stick held near the edge from flickering between an
// arrow and the centre.
constexpr int kKeepZone = 12000;  // a direction is kept down to this
constexpr int kTriggerDown = 16000, kTriggerUp = 8000;

constexpr PadButton kButtons[] = {
    {Button::up, Keystroke{0, 72}, "Steer up"},
    {Button::down, Keystroke{0, 80}, "Steer down"},
    {Button::left, Keystroke{0, 75}, "Steer left"},
    {Button::right, Keystroke{0, 77}, "Steer right"},
    {Button::south, Keystroke{' ', 57}, "Space: start, next life"},
    {Button::north, Keystroke{'y', 21}, "Y: play again"},
    {Button::east, Keystroke{'n', 49}, "N: no more"},
    {Button::left_shoulder, Keystroke{'-', 74}, "- : slower"},
    {Button::right_shoulder, Keystroke{'+', 78}, "+ : faster"},
    {Button::start, PadCommand::pause, "Pause"},
    {Button::back, PadCommand::quit, "Quit (asks first)"},
    {Button::west, PadCommand::mute, "Sound off / on"},
    {Button::left_trigger, PadCommand::quieter, "Quieter"},
    {Button::right_trigger, PadCommand::louder, "Louder"},
    {Button::guide, PadCommand::screenshot, "Screenshot"},
    {Button::left_stick, PadCommand::fullscreen, "Full screen"},
    {Button::right_stick, PadCommand::look, "Whole scale or filled"},
};

bool pointing(Stick direction, int x, int y) {
    switch (direction) {
    case Stick::up:
        return -y > kKeepZone;
    case Stick::down:
        return y > kKeepZone;
    case Stick::left:
        return -x > kKeepZone;
    case Stick::right:
        return x > kKeepZone;
    default:
        return false;
    }
}

}  // namespace

std::span<const PadButton> pad_buttons() { return kButtons; }

PadPress press(Button button) {
    for (const PadButton& b : kButtons)
        if (b.button == button) return b.press;
    return {};
}

Stick stick_direction(int x, int y, Stick before) {
    // Past the dead zone `before` has no say, and equal axes go to the vertical: 20000, 20000
    // gives down.
    if (std::abs(x) > kDeadZone || std::abs(y) > kDeadZone) {
        if (std::abs(x) > std::abs(y)) return x > 0 ? Stick::right : Stick::left;
        return y > 0 ? Stick::down : Stick::up;
    }
    // At x = 13000, y = 0 a stick that was right stays right, but a centred one stays centred.
    return pointing(before, x, y) ? before : Stick::centre;
}

std::optional<Keystroke> stick_stroke(Stick direction) {
    switch (direction) {
    case Stick::up:
        // std::get throws on anything but a Keystroke, so the table's four D-pad rows must hold
        // keystrokes.
        return std::get<Keystroke>(press(Button::up));
    case Stick::down:
        return std::get<Keystroke>(press(Button::down));
    case Stick::left:
        return std::get<Keystroke>(press(Button::left));
    case Stick::right:
        return std::get<Keystroke>(press(Button::right));
    default:
        return std::nullopt;
    }
}

bool trigger_down(int value, bool before) { return before ? value >= kTriggerUp : value > kTriggerDown; }

}  // namespace pc
