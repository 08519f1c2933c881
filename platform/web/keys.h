// The page's keys (KeyboardEvent.code and the modifiers held) as classic
// getch keystrokes: the same the desktop gives for the same keys.
#pragma once

#include "platform/backend_layer.h"

#include <optional>
#include <string_view>

#include "platform/keyboard/pc_keyboard.h"

namespace web {

using pc::Keystroke;

// The key a KeyboardEvent.code names ("KeyA", "Digit2", "Numpad7", "F6"),
// if the PC keyboard has it.
std::optional<pc::Key> pc_key(std::string_view code);

// The keystroke of the key `code` with `held`, as the desktop gives it:
// nothing where the key types a character (which arrives as text) or where
// a PC gives nothing.
std::optional<Keystroke> key_stroke(std::string_view code, pc::Held held);

}  // namespace web
