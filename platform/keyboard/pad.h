// Game controllers as the game's keys: one table for every backend that
// reads a controller. The D-pad and the left stick steer, the south button is
// Space, north and east the letters Y and N, the shoulders '-' and '+'; the
// other buttons are the host's own: Start pauses, Back asks to quit, west
// mutes, the triggers turn the volume down and up, Guide saves a screenshot
// and the stick clicks switch full screen and the scale.
#pragma once

#include "platform/backend_layer.h"

#include <optional>
#include <span>
#include <variant>

#include "platform/backend.h"

namespace pc {

using device::Keystroke;

// A controller's buttons by where they sit: south is Xbox's A and the
// RetroPad's B, west Xbox's X and the RetroPad's Y.
enum class Button {
    up,
    down,
    left,
    right,
    south,
    east,
    west,
    north,
    left_shoulder,
    right_shoulder,
    left_trigger,
    right_trigger,
    start,
    back,
    guide,
    left_stick,
    right_stick,
};

// What a host does itself with a button; the game never sees it.
enum class PadCommand { pause, quit, mute, quieter, louder, screenshot, fullscreen, look };

// What a press gives: nothing, a keystroke for the game, or a host's command.
using PadPress = std::variant<std::monostate, Keystroke, PadCommand>;

struct PadButton {
    Button button;
    PadPress press;
    const char* name;  // what it does, for a frontend's list of buttons
};

// Every button that does something, in the order players read of them.
std::span<const PadButton> pad_buttons();

// What pressing `button` gives.
PadPress press(Button button);

// Where a stick points, as one of the four arrows.
enum class Stick { centre, up, down, left, right };

// The stick's direction at axis values `x`, `y` (-32768 to 32767, y down):
// the stronger axis outside the dead zone; a stick already pointing keeps
// its direction until it falls back inside a smaller zone.
Stick stick_direction(int x, int y, Stick before);

// The arrow of a stick's direction (none for the centre).
std::optional<Keystroke> stick_stroke(Stick direction);

// An analogue trigger's state at `value` (0 to 32767): pressed past half its
// travel, released below a quarter, as it was in between.
bool trigger_down(int value, bool before);

}  // namespace pc
