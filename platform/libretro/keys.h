// A libretro frontend's keyboard as the PC keyboard's keys.
#pragma once

#include "platform/backend_layer.h"

#include <cstdint>
#include <optional>

#include "platform/keyboard/pc_keyboard.h"

namespace libretro {

// What the game gets for a key pressed down: a keystroke, a typed
// character, or nothing.
struct KeyPress {
    std::optional<device::Keystroke> key;
    char32_t typed = 0;
};

// The press of the frontend's key `keycode` (a retro_key) with `character`
// (what it types, 0 for none) and `modifiers` (retro_mod bits). Printable
// characters arrive typed, as the desktop's text input gives them, unless
// Ctrl is held; the other keys give what a PC keyboard gives.
KeyPress key_press(unsigned keycode, std::uint32_t character, std::uint16_t modifiers);

}  // namespace libretro
