// The player's own keys: which key of the keyboard or button of a controller
// gives which of the game's keystrokes or the host's commands, in place of
// what it gives by default. The game sees only the keystrokes that come out,
// so a demo records them and replays the same under any map.
#pragma once

#include "platform/backend_layer.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/keyboard/pad.h"
#include "platform/keyboard/pc_keyboard.h"

namespace pc {

// A mouse button, which gives nothing unless the player maps it.
enum class Mouse { left, middle, right };

// What is remapped: a key of the keyboard, a button of a controller or of
// the mouse.
using Source = std::variant<Key, Button, Mouse>;

struct Mapping {
    Source from;
    PadPress to;   // nothing, a keystroke, or a host's command
    int line = 0;  // where it was read, for what is said of it
};

// A mapping refused because it left one of the game's keystrokes to no key
// (or no button) at all.
struct Refusal {
    Mapping mapping;
    const char* action;  // what could not be done any more ("steer up")
};

class KeyMap {
public:
    // Reads "from = to" (as "w = up", "pad_west = escape") onto the map, in
    // place of what `from` gave before; "" or what the line must be.
    std::string read(std::string_view from, std::string_view to, int line = 0);

    // Takes back the mappings that leave a keystroke of the game (the four
    // arrows, Space, Y, N, +, - and ESC) to no key of the keyboard, or one a
    // controller gives by default to none of its buttons; what was taken back.
    std::vector<Refusal> refuse_unreachable();

    // What `key` pressed without Ctrl or Alt gives instead of its default:
    // nullptr when it is not remapped.
    const PadPress* of(Key key) const;
    // What `button` gives, remapped or by default.
    PadPress press(Button button) const;
    // What the mouse's `button` gives: nothing unless remapped.
    PadPress press(Mouse button) const;

    const std::vector<Mapping>& mappings() const { return mappings_; }
    bool operator==(const KeyMap&) const = default;

private:
    const PadPress* find(Source from) const;
    std::vector<Mapping> mappings_;
};

// The name of `from` as the settings file writes it ("w", "pad_south",
// "mouse_left").
std::string source_name(Source from);
// The name of what a mapping gives ("up", "pause", "nothing").
std::string target_name(const PadPress& to);
// The map's mappings as the settings file writes them, one a line ("w = up").
std::string mappings_text(const KeyMap& keys);
// One line for the player: what was refused and why.
std::string refusal_text(const Refusal& refusal);

}  // namespace pc
