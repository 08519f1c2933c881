#include "platform/sdl/gamepad.h"

#include <cstdlib>

namespace sdl {

namespace {

constexpr int kDeadZone = 16000;  // half the stick's travel
constexpr int kKeepZone = 12000;  // a direction is kept down to this

constexpr Keystroke kSpace{' ', 57}, kEscape{27, 1};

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
        if (std::abs(x) > std::abs(y)) return x > 0 ? Stick::right : Stick::left;
        return y > 0 ? Stick::down : Stick::up;
    }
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

std::optional<Keystroke> button_stroke(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return stick_stroke(Stick::up);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return stick_stroke(Stick::down);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return stick_stroke(Stick::left);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return stick_stroke(Stick::right);
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_START:
        return kSpace;
    case SDL_CONTROLLER_BUTTON_Y:
        return Keystroke{'y', 21};
    case SDL_CONTROLLER_BUTTON_B:
        return Keystroke{'n', 49};
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return Keystroke{'-', 74};
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return Keystroke{'+', 78};
    case SDL_CONTROLLER_BUTTON_BACK:
        return kEscape;
    default:
        return std::nullopt;
    }
}

namespace {
// How often plugged-in controllers are read: a press waits at most this
// long (the kernel keeps every press and release until they are read).
constexpr Nanos kReadPads = 50 * kMillisecond;
// How often a new controller is looked for while none is plugged in.
constexpr Nanos kLookForPads = 250 * kMillisecond;
}  // namespace

void Gamepads::open() {
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    if (!open_) open_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void Gamepads::update() {
    if (!open_) return;
    SDL_GameControllerUpdate();
    updated_at_ = now();
}

Nanos Gamepads::next_update() const {
    if (!open_) return INT64_MAX;
    return updated_at_ + (pads_.empty() ? kLookForPads : kReadPads);
}

void Gamepads::close() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
    if (open_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    open_ = false;
}

std::optional<Keystroke> Gamepads::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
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
        return button_stroke(event.cbutton.button);
    case SDL_CONTROLLERAXISMOTION:
        return stick_moved(event.caxis);
    default:
        break;
    }
    return std::nullopt;
}

// Each new direction of the left stick is one arrow keystroke.
std::optional<Keystroke> Gamepads::stick_moved(const SDL_ControllerAxisEvent& event) {
    if (event.axis != SDL_CONTROLLER_AXIS_LEFTX && event.axis != SDL_CONTROLLER_AXIS_LEFTY) return std::nullopt;
    auto pad = pads_.find(event.which);
    if (pad == pads_.end()) return std::nullopt;
    SDL_GameController* c = pad->second.controller;
    const Stick now = stick_direction(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX),
                                      SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY), pad->second.stick);
    const bool changed = now != pad->second.stick;
    pad->second.stick = now;
    return changed ? stick_stroke(now) : std::nullopt;
}

}  // namespace sdl
