// The page's key names (KeyboardEvent.key) as classic getch keystrokes.
#pragma once

#include "platform/backend_layer.h"

#include <optional>
#include <string_view>

namespace web {

struct Keystroke {
    unsigned char ascii;  // 0 for an extended key
    unsigned char scan;
};

// The keystroke of a named key that types no character: Escape, Enter,
// Backspace, Tab, the arrows (the keypad's too, which the browser names the
// same with NumLock off), the navigation and function keys. Keys that type
// a character have a one-character name and arrive as text instead. F5,
// F11 and F12 stay the browser's (reload, full screen, developer tools).
std::optional<Keystroke> key_stroke(std::string_view name);

}  // namespace web
