/*
 * Turns SDL controller events into keystrokes and backend commands. The free functions map
 * buttons, stick positions and trigger values without keeping state; Gamepads holds each
 * controller's last stick direction and trigger states and passes them in. After open, update
 * reads the hardware and SDL queues the events, which go to handle; the time handle notes for a
 * press then sets how soon next_update asks for another read.
 */
#include "platform/sdl/gamepad.h"

#include <cstdlib>

namespace sdl {

namespace {

constexpr int kDeadZone = 16000;  // half the stick's travel
constexpr int kKeepZone = 12000;  // a direction is kept down to this
constexpr int kTriggerDown = 16000, kTriggerUp = 8000;

constexpr Keystroke kSpace{' ', 57};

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

Stick stick_direction(int x, int y, Stick before) {
    if (std::abs(x) > kDeadZone || std::abs(y) > kDeadZone) {
        // On a tie the vertical axis wins: x 20000, y 20000 gives down.
        if (std::abs(x) > std::abs(y)) return x > 0 ? Stick::right : Stick::left;
        return y > 0 ? Stick::down : Stick::up;
    }
    // A stick held right at x 13000 stays right and at 11000 falls to the centre; coming from the
    // centre, 13000 is not yet a direction. The gap stops a trembling stick from repeating its
    // arrow.
    return pointing(before, x, y) ? before : Stick::centre;
}

std::optional<Keystroke> stick_stroke(Stick direction) {
    switch (direction) {
    case Stick::up:
        return Keystroke{0, 72};
    case Stick::down:
        return Keystroke{0, 80};
    case Stick::left:
        return Keystroke{0, 75};
    case Stick::right:
        return Keystroke{0, 77};
    default:
        return std::nullopt;
    }
}

Press button_press(Uint8 button) {
    auto arrow = [](Stick direction) { return Press(*stick_stroke(direction)); };
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return arrow(Stick::up);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return arrow(Stick::down);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return arrow(Stick::left);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return arrow(Stick::right);
    case SDL_CONTROLLER_BUTTON_A:
        return kSpace;
    case SDL_CONTROLLER_BUTTON_Y:
        return Keystroke{'y', 21};
    case SDL_CONTROLLER_BUTTON_B:
        return Keystroke{'n', 49};
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return Keystroke{'-', 74};
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return Keystroke{'+', 78};
    case SDL_CONTROLLER_BUTTON_START:
        return Command::pause;
    case SDL_CONTROLLER_BUTTON_BACK:
        return Command::quit;
    case SDL_CONTROLLER_BUTTON_X:
        return Command::mute;
    case SDL_CONTROLLER_BUTTON_GUIDE:
#if SDL_VERSION_ATLEAST(2, 0, 14)
    case SDL_CONTROLLER_BUTTON_MISC1:
#endif
        return Command::screenshot;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return Command::fullscreen;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return Command::look;
    default:
        return {};
    }
}

// The gap between the thresholds keeps a wavering trigger from counting twice: 12000 counts as
// pressed after 17000, but not after 5000.
bool trigger_down(int value, bool before) { return before ? value >= kTriggerUp : value > kTriggerDown; }

namespace {
// How often plugged-in controllers are read: a press waits at most this
// long (the kernel keeps every press and release until they are read). In
// use, as often as a player presses; resting, less often, since each read
// wakes the process.
constexpr Nanos kReadPadsInUse = 50 * kMillisecond;
constexpr Nanos kReadPadsResting = 200 * kMillisecond;
// How long after its last press a controller counts as in use.
constexpr Nanos kInUse = 5000 * kMillisecond;
// How often a new controller is looked for while none is plugged in.
constexpr Nanos kLookForPads = 1000 * kMillisecond;
}  // namespace

void Gamepads::open() {
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    // open_ is set only on success, so a failed start can be tried again and close quits the
    // subsystem only if it was started.
    if (!open_) open_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void Gamepads::update() {
    if (!open_) return;
    SDL_GameControllerUpdate();
    updated_at_ = now();
}

Nanos Gamepads::next_update() const {
    if (!open_) return INT64_MAX;
    if (pads_.empty()) return updated_at_ + kLookForPads;
    // A press noted after the last read makes the difference negative, which counts as in use; the
    // very low initial pressed_at_ lets a controller not yet touched rest.
    return updated_at_ + (updated_at_ - pressed_at_ < kInUse ? kReadPadsInUse : kReadPadsResting);
}

void Gamepads::close() {
    // Controllers are closed before the subsystem they belong to; a second call finds nothing left
    // to do.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
    if (open_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    open_ = false;
}

Press Gamepads::handle(const SDL_Event& event) {
    Press press = read(event);
    if (!std::holds_alternative<std::monostate>(press)) pressed_at_ = now();
    return press;
}

Press Gamepads::read(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // For an added controller `which` is a device index, for a removed one the instance id;
        // hence the map's key is taken from the opened controller.
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            // Opening a controller twice only raises SDL's reference count, so a repeated event
            // gives the extra one back.
            if (!pads_.emplace(id, Pad{controller}).second) SDL_GameControllerClose(controller);
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto pad = pads_.find(event.cdevice.which); pad != pads_.end()) {
            SDL_GameControllerClose(pad->second.controller);
            pads_.erase(pad);
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        return button_press(event.cbutton.button);
    case SDL_CONTROLLERAXISMOTION:
        return axis_moved(event.caxis);
    default:
        break;
    }
    return {};
}

// Each new direction of the left stick is one arrow keystroke; each pull of
// a trigger one step of the volume.
Press Gamepads::axis_moved(const SDL_ControllerAxisEvent& event) {
    auto pad = pads_.find(event.which);
    if (pad == pads_.end()) return {};
    Pad& p = pad->second;
    if (event.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || event.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        const bool left = event.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
        bool& down = left ? p.left_trigger : p.right_trigger;
        const bool was = down;
        down = trigger_down(event.value, was);
        if (down && !was) return left ? Command::volume_down : Command::volume_up;
        return {};
    }
    if (event.axis != SDL_CONTROLLER_AXIS_LEFTX && event.axis != SDL_CONTROLLER_AXIS_LEFTY) return {};
    SDL_GameController* c = p.controller;
    // The event carries one axis, but the direction depends on both, so both are read afresh.
    const Stick now = stick_direction(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX),
                                      SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY), p.stick);
    const bool changed = now != p.stick;
    p.stick = now;
    // Returning to the centre is stored but gives no key, so the same direction can then give its
    // arrow again.
    if (!changed || now == Stick::centre) return {};
    return *stick_stroke(now);
}

}  // namespace sdl
