// Game controllers, hot-plugged, as keys of the keyboard: the D-pad and the
// left stick steer, A is Space, Y and B the letters Y and N, the shoulders
// '-' and '+'; the other buttons are the backend's own keys: Start pauses,
// Back asks to quit, X mutes, Guide (and Share) saves a screenshot, the
// triggers turn the volume down and up, the left stick's click switches full
// screen and the right one's a whole scale or filled.
#pragma once

#include "platform/backend_layer.h"

#include <SDL.h>

#include <map>
#include <optional>
#include <variant>

#include "platform/sdl/keys.h"
#include "platform/system/clock.h"

namespace sdl {

// Where a stick points, as one of the four arrows.
enum class Stick { centre, up, down, left, right };

// The stick's direction at axis values `x`, `y` (-32768 to 32767, y down):
// the stronger axis outside the dead zone; a stick already pointing keeps
// its direction until it falls back inside a smaller zone.
Stick stick_direction(int x, int y, Stick before);

// What a press gives: nothing, a keystroke for the game, or a backend command.
using Press = std::variant<std::monostate, Keystroke, Command>;

// What a controller button gives.
Press button_press(Uint8 button);

// A trigger's state at `value` (0 to 32767): pressed past half its travel,
// released below a quarter, as it was in between.
bool trigger_down(int value, bool before);

// The arrow of a stick's direction (none for the centre).
std::optional<Keystroke> stick_stroke(Stick direction);

class Gamepads {
public:
    Gamepads() = default;
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    ~Gamepads() { close(); }

    // Starts the controller subsystem; controllers plugged in now or later
    // arrive as events, once `update` has read them.
    void open();
    void close();

    // Reads the controllers, which SDL is told not to do by itself: with a
    // controller plugged in, its event wait would wake every millisecond.
    void update();
    // When to read them next: often while one is in use, less often while
    // they rest, now and then while none is plugged in, to see one come.
    Nanos next_update() const;

    // Opens and closes controllers as they come and go; what a button
    // press, a new stick direction or a trigger pulled gives.
    Press handle(const SDL_Event& event);

private:
    struct Pad {
        SDL_GameController* controller;
        Stick stick = Stick::centre;
        bool left_trigger = false, right_trigger = false;
    };
    Press read(const SDL_Event& event);
    Press axis_moved(const SDL_ControllerAxisEvent& event);

    bool open_ = false;
    Nanos updated_at_ = 0;
    Nanos pressed_at_ = INT64_MIN / 2;  // the last press of any controller
    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace sdl
