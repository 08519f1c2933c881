// The PC keyboard: the keystroke each key gives alone, with Shift, with Ctrl
// and with Alt, as a PC's enhanced keyboard BIOS gives it. Every backend
// names its keys as this does, so each gives the game the same codes.
#pragma once

#include "platform/backend_layer.h"

#include <cstdint>
#include <optional>

#include "platform/backend.h"

namespace pc {

using device::Keystroke;

// A key by its USB usage, the number SDL's scancodes and the browser's key
// codes both stand for. The letters run from `a` to `z`, the digits from
// `digit1` to `digit0`, the function keys from `f1` to `f12`, the keypad's
// digits from `keypad1` to `keypad0`.
enum class Key : std::uint16_t {
    a = 4,
    z = 29,
    digit1 = 30,
    digit0 = 39,
    enter = 40,
    escape,
    backspace,
    tab,
    space,
    minus,
    equals,
    left_bracket,
    right_bracket,
    backslash,
    semicolon = 51,
    apostrophe,
    grave,
    comma,
    period,
    slash,
    f1 = 58,
    f12 = 69,
    insert = 73,
    home,
    page_up,
    del,
    end,
    page_down,
    right,
    left,
    down,
    up,
    keypad_divide = 84,
    keypad_multiply,
    keypad_minus,
    keypad_plus,
    keypad_enter,
    keypad1,
    keypad0 = 98,
    keypad_period,
};

// What is held with the key. Right Alt is AltGr, which types characters: it
// counts as neither Alt nor Ctrl.
struct Held {
    bool shift = false, ctrl = false, alt = false;
    bool num_lock = false;
};

// The keystroke `key` gives with `held`; nothing where the key types a
// character instead (which arrives as text), where a PC gives nothing, or
// for a key the PC keyboard does not have.
std::optional<Keystroke> keystroke(Key key, Held held);

// The keystroke the release of `key` lets go: what it gives alone, a space
// for Space; nothing for the other keys that type.
std::optional<Keystroke> let_go(Key key);

}  // namespace pc
