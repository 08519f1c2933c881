// The SDL2 backend: a real window, keyboard, game controllers and speaker,
// and the player's comforts around the game: full screen, pause,
// screenshots, mute.
#pragma once

#include "platform/backend_layer.h"

#include <SDL.h>

#include <functional>
#include <string>

#include "platform/backend.h"
#include "platform/preferences/preferences.h"
#include "platform/sdl/gamepad.h"
#include "platform/sdl/keys.h"
#include "platform/sdl/speaker.h"
#include "platform/sdl/window.h"
#include "platform/sdl/wiring.h"
#include "platform/system/clock.h"

namespace sdl {

class Backend final : public device::Backend {
public:
    // Starts as the player's `preferences` say, wired to the program by `wiring`.
    explicit Backend(const prefs::Preferences& preferences = {}, const Wiring& wiring = {})
        : preferences_(preferences),
          keep_file_(wiring.keep_file),
          window_(preferences, wiring),
          gamepads_(preferences_.keys) {}

    bool open(std::string& why) override;
    void close() override;
    void frame(const std::uint8_t* pixels, std::span<const device::Rect> changed) override;
    void frame_paced(const std::uint8_t* pixels, std::span<const device::Rect> changed) override;
    void poll(device::Input& input) override;
    void wait(unsigned ms, device::Input& input) override;
    bool wait_input(device::Input& input) override;
    std::int64_t seconds() override;
    void tone(unsigned hz) override;
    void text(std::string_view utf8) override;
    int console_key() override;

    // Ends the text written so far with a line end, unless it has one.
    void end_line();

    // Shows `text` in a small box over the picture, and in the title bar,
    // for `ms` milliseconds or until the next message; in a window and in
    // full screen alike, never in the game's picture, a screenshot or a demo.
    // Messages told before the window opens are shown as it opens, one a
    // line, for the longest of their times.
    void message(const std::string& text, unsigned ms = 2000);
    // The text shown over the picture now; "" for none.
    const std::string& message_shown() const { return window_.message(); }
    // The tick delay changed to `ms`: said over the picture for a moment,
    // and kept in the title bar from then on.
    void show_pace(int ms);
    // A lasting line for the title bar ("replay of ..."); "" for none.
    void set_caption(const std::string& caption);

private:
    void handle(const SDL_Event& event, device::Input& input);
    void handle_key(const SDL_KeyboardEvent& event, device::Input& input);
    // What the player mapped a key or a mouse button to: the backend's
    // command (once a press, not for its repeats) or the game's keystroke;
    // while paused, anything else ends the pause and goes no further.
    void give(const pc::PadPress& mapped, bool repeat, device::Input& input);
    // A key let go: the keystroke it gave, as the player mapped it, is released.
    void handle_key_up(const SDL_KeyboardEvent& event, device::Input& input);
    // Opens the sound and the controllers, once a run.
    void open_devices();
    void pump(device::Input& input);
    // Handles every event in SDL's queue, pumping it.
    void handle_queued(device::Input& input);
    // Sleeps until `until`, the first event or the end of the title's
    // notice; `for_pads`, the controllers are read meanwhile whenever due, and
    // the sleep ends at what they give. A delay reads them only as it starts
    // and as the game polls its keys, once a tick.
    void sleep_on_events(Nanos until, device::Input& input, bool for_pads = true);
    // Reads the controllers, if due, and handles what they gave: true when
    // they gave anything.
    bool read_pads(device::Input& input);

    void run(Command command, device::Input& input);
    // Pause as on a PC: the game's time stands still until a key (or a
    // controller button) is pressed, and that key is swallowed. Asking, it
    // waits for the answer to "quit?".
    void pause(bool asking = false);
    void resume();
    void change_volume(int step);
    // Keeps a setting the player changed for the next run, in the settings
    // file; a file that cannot be written is said once on standard error.
    void keep(const std::function<void(prefs::Preferences&)>& change);
    // Blocks while paused; returns how long, so that a delay resumes where
    // it stopped.
    Nanos hold(device::Input& input);
    void screenshot();
    void expire_notice();
    // The title bar and the box over the picture: the notice, the pause.
    void show_state();

    prefs::Preferences preferences_;
    std::string keep_file_;
    Window window_;
    Speaker speaker_;
    Gamepads gamepads_;
    bool opened_ = false;    // the window is open
    bool quit_ = false;      // once asked to quit, no wait waits any more
    bool mid_line_ = false;  // the text written so far does not end a line
    bool paused_ = false;
    bool asking_ = false;        // paused by the quit button, whose second press quits
    bool keep_failed_ = false;   // said once
    bool drop_text_ = false;     // the last key press types nothing for the game
    bool devices_open_ = false;  // the sound and the controllers
    std::string notice_;
    std::string opening_notice_;  // told before the window opened
    unsigned opening_ms_ = 0;
    std::string caption_;
    std::string pace_;
    Nanos notice_until_ = 0;
    Nanos waited_at_ = 0;  // when the last wait ended
    WakeMargin wake_;      // how early a delay's sleep ends to finish on the clock
};

}  // namespace sdl
