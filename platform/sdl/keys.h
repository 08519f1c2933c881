// Keyboard events as classic getch keystrokes.
#pragma once

#include "platform/backend_layer.h"

#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/keyboard/pc_keyboard.h"

namespace sdl {

using pc::Keystroke;

// The keystroke a PC keyboard gives for a key press that types no text: ESC,
// Enter, Backspace, Tab, the arrows, the navigation and function keys, the
// keypad's navigation layer, each with Shift, Ctrl or Alt, and any key with
// Ctrl or Alt. Printable characters arrive as text instead, so they give none.
std::optional<Keystroke> key_stroke(const SDL_Keysym& key);

// Ctrl or Alt is held: the press gives its keystroke or nothing, and the
// text the system may type for it is not a typed character.
bool is_chord(const SDL_Keysym& key);

// What the backend does itself with a key or button press; the game never sees it.
enum class Command {
    fullscreen,
    look,  // a whole scale, or filled
    pause,
    screenshot,
    mute,
    volume_up,
    volume_down,
    quit,  // asks first: a second press ends the game as ESC does
};

// The backend's own keys, decided before any key reaches the game: Alt+Enter
// (full screen), Ctrl+F (whole scale or filled), Pause, F12 and PrintScreen
// (screenshot), Ctrl+M (mute), Ctrl+Up and Ctrl+Down (volume). Nothing for
// every other key.
std::optional<Command> backend_command(const SDL_Keysym& key);

// Shift, Ctrl, Alt, the system keys and the locks: keys that only change
// what other keys do, and so never end a pause.
bool is_modifier(const SDL_Keysym& key);

// The characters of typed UTF-8 text; malformed sequences are dropped.
std::vector<char32_t> text_code_points(std::string_view utf8);

}  // namespace sdl
