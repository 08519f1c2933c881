// Game controllers, hot-plugged, as keys of the keyboard, by the table of
// platform/keyboard/pad.h: the D-pad and the left stick steer, A is Space, Y
// and B the letters Y and N, the shoulders '-' and '+'; the other buttons
// are the backend's own keys: Start pauses, Back asks to quit, X mutes,
// Guide (and Share) saves a screenshot, the triggers turn the volume down and
// up, the left stick's click switches full screen and the right one's a
// whole scale or filled.
#pragma once

#include "platform/backend_layer.h"

#include <SDL.h>

#include <map>
#include <optional>
#include <variant>

#include "platform/keyboard/key_map.h"
#include "platform/keyboard/pad.h"
#include "platform/sdl/keys.h"
#include "platform/system/clock.h"

namespace sdl {

using pc::Stick;
using pc::stick_direction;
using pc::stick_stroke;
using pc::trigger_down;

// What a press gives: nothing, a keystroke for the game, or a backend command.
using Press = std::variant<std::monostate, Keystroke, Command>;

// What a controller button gives, by default or as `keys` remap it.
Press button_press(Uint8 button, const pc::KeyMap& keys = {});
// A press of the controllers' table or the player's keys, for this backend.
Press as_press(const pc::PadPress& press);

class Gamepads {
public:
    // Buttons as `keys` remap them; `keys` outlives the controllers.
    explicit Gamepads(const pc::KeyMap& keys) : keys_(keys) {}
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    ~Gamepads() { close(); }

    // Starts the controller subsystem; controllers plugged in now or later
    // arrive as events, once `update` has read them.
    void open();
    void close();

    // Reads the controllers, which SDL is told not to do by itself: with a
    // controller plugged in, its event wait would wake every millisecond.
    // While none is plugged in, only looks for one now and then.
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

    const pc::KeyMap& keys_;
    bool open_ = false;
    Nanos updated_at_ = 0;
    Nanos pressed_at_ = INT64_MIN / 2;  // the last press of any controller
    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace sdl
