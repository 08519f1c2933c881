/*
 * Turns SDL's controller events into keystrokes and backend commands. Reading and interpreting are
 * separate steps: `update` makes SDL poll the devices, which queues events, and the caller then
 * passes each event to `handle`. That keeps the map of opened controllers, keyed by instance id,
 * and notes when something was last pressed. `next_update` uses that time to say how soon to poll
 * again, so `open` must come first and the calls then repeat in a loop.
 */
#include "platform/sdl/gamepad.h"

#include <cstdlib>

namespace sdl {

namespace {

std::optional<pc::Button> button_of(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return pc::Button::up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return pc::Button::down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return pc::Button::left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return pc::Button::right;
    case SDL_CONTROLLER_BUTTON_A:
        return pc::Button::south;
    case SDL_CONTROLLER_BUTTON_B:
        return pc::Button::east;
    case SDL_CONTROLLER_BUTTON_X:
        return pc::Button::west;
    case SDL_CONTROLLER_BUTTON_Y:
        return pc::Button::north;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return pc::Button::left_shoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return pc::Button::right_shoulder;
    case SDL_CONTROLLER_BUTTON_START:
        return pc::Button::start;
    case SDL_CONTROLLER_BUTTON_BACK:
        return pc::Button::back;
    // Shares the result of the case below, which exists only from SDL 2.0.14 on.
    case SDL_CONTROLLER_BUTTON_GUIDE:
#if SDL_VERSION_ATLEAST(2, 0, 14)
    case SDL_CONTROLLER_BUTTON_MISC1:
#endif
        return pc::Button::guide;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return pc::Button::left_stick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return pc::Button::right_stick;
    default:
        return std::nullopt;
    }
}

// A command without a case of its own comes out as `look`, so a new PadCommand needs its own case
// here.
Command command_of(pc::PadCommand command) {
    switch (command) {
    case pc::PadCommand::pause:
        return Command::pause;
    case pc::PadCommand::quit:
        return Command::quit;
    case pc::PadCommand::mute:
        return Command::mute;
    case pc::PadCommand::quieter:
        return Command::volume_down;
    case pc::PadCommand::louder:
        return Command::volume_up;
    case pc::PadCommand::screenshot:
        return Command::screenshot;
    case pc::PadCommand::fullscreen:
        return Command::fullscreen;
    default:
        return Command::look;
    }
}

}  // namespace

Press as_press(const pc::PadPress& press) {
    if (const auto* k = std::get_if<Keystroke>(&press)) return *k;
    if (const auto* c = std::get_if<pc::PadCommand>(&press)) return command_of(*c);
    return {};
}

// A button the table doesn't know gives the empty press without asking `keys`.
Press button_press(Uint8 sdl_button, const pc::KeyMap& keys) {
    const auto button = button_of(sdl_button);
    return button ? as_press(keys.press(*button)) : Press{};
}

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
    // Set before the subsystem starts, so that pumping events doesn't read the controllers; from
    // then on they are read when `update` runs. If starting fails, `open_` stays false and a later
    // call tries again.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    if (!open_) open_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// With a controller opened, every call reads, so the caller paces itself by `next_update`; with
// none, calls before the next look return at once.
void Gamepads::update() {
    if (!open_ || (pads_.empty() && now() < next_update())) return;
    SDL_GameControllerUpdate();
    updated_at_ = now();
}

// INT64_MAX stands for no read at all. With the last press at 10 s, a read at 14.9 s is followed
// by one at 14.95 s, but a read at 15 s by one at 15.2 s. Before any press, `pressed_at_` lies so
// far back that controllers count as resting, yet the subtraction doesn't overflow.
Nanos Gamepads::next_update() const {
    if (!open_) return INT64_MAX;
    if (pads_.empty()) return updated_at_ + kLookForPads;
    return updated_at_ + (updated_at_ - pressed_at_ < kInUse ? kReadPadsInUse : kReadPadsResting);
}

void Gamepads::close() {
    // Controllers are closed while their subsystem still runs. Clearing the map and the flag lets
    // the destructor call this again after an explicit close.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
    if (open_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    open_ = false;
}

Press Gamepads::handle(const SDL_Event& event) {
    Press press = read(event);
    // Releases, a stick coming back to centre and unmapped buttons give an empty press, so they
    // don't keep the fast reading going.
    if (!std::holds_alternative<std::monostate>(press)) pressed_at_ = now();
    return press;
}

Press Gamepads::read(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index, while in the removal event it is the instance id; hence
        // the id is asked for after opening.
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            // SDL counts openings of a controller, so when the id is already in the map this gives
            // back only the extra one.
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
        return button_press(event.cbutton.button, keys_);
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
        // A held trigger may send many motion events; only the change from up to down gives a
        // step.
        if (down && !was) return left ? Command::volume_down : Command::volume_up;
        return {};
    }
    if (event.axis != SDL_CONTROLLER_AXIS_LEFTX && event.axis != SDL_CONTROLLER_AXIS_LEFTY) return {};
    SDL_GameController* c = p.controller;
    // An event carries one axis, but a direction needs both, so the current values are read from
    // the controller.
    const Stick now = stick_direction(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX),
                                      SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY), p.stick);
    const bool changed = now != p.stick;
    // Stored even at centre, so that pushing the same way again counts as a new direction.
    p.stick = now;
    if (!changed || now == Stick::centre) return {};
    return *stick_stroke(now);
}

}  // namespace sdl
