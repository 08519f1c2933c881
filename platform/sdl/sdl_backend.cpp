#include "platform/sdl/sdl_backend.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <utility>

#include "platform/sdl/event_wait.h"
#include "platform/sdl/screenshot.h"
#include "platform/system/folders.h"
#include "platform/system/settings_file.h"
#include "platform/system/terminal.h"

namespace sdl {

namespace {
// How long a key wait sleeps before the device looks again: the game only
// waits for the key, and each wake-up costs.
constexpr Nanos kInputWait = 1000 * kMillisecond;
// delay sleeps on the event queue until this close to its deadline, then
// finishes on the precise clock.
constexpr Nanos kDelayFinish = 3 * kMillisecond;
// How long the speaker stays silent before its device is closed, and how
// long a wait must have left to close it in: closing waits for the audio
// thread's buffer.
constexpr Nanos kSpeakerRest = 2000 * kMillisecond;
constexpr Nanos kSpeakerClosing = 30 * kMillisecond;
constexpr char kTitle[] = "Tarvune I";
constexpr int kVolumeStep = 10;
// Long enough to read a file's path.
constexpr unsigned kPathMessageMs = 4000;
constexpr Keystroke kEscape{27, 1};

std::optional<pc::Mouse> mouse_button(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return pc::Mouse::left;
    case SDL_BUTTON_MIDDLE:
        return pc::Mouse::middle;
    case SDL_BUTTON_RIGHT:
        return pc::Mouse::right;
    default:
        return std::nullopt;
    }
}

// A mapped key or button let go releases the keystroke it gave.
template <typename Pressed>
void release(const Pressed& press, device::Input& input) {
    if (const auto* k = std::get_if<Keystroke>(&press)) input.release(k->ascii, k->scan);
}
}  // namespace

bool Backend::open(std::string& why) {
    quit_ = paused_ = asking_ = drop_text_ = devices_open_ = false;
    notice_.clear();
    pace_.clear();
    use_fine_timer_slack();
    if (!window_.open(why)) return false;
    opened_ = true;
    show_state();
    if (!opening_notice_.empty()) message(std::exchange(opening_notice_, {}), opening_ms_);
    speaker_.set_volume(preferences_.volume);
    speaker_.set_muted(preferences_.mute);
    speaker_.set_held(false);
    speaker_.tone(0);
    return true;
}

// The sound and the controllers open when input is first read, which comes
// after the first frame is sent: the title shows without waiting for them.
// Muted from the start, the audio device opens only once the sound is turned
// on.
void Backend::open_devices() {
    if (devices_open_) return;
    devices_open_ = true;
    if (!preferences_.mute) speaker_.open();
    gamepads_.open();
}

void Backend::close() {
    if (const auto scale = window_.resized_scale()) keep([&](prefs::Preferences& s) { s.scale = *scale; });
    gamepads_.close();
    speaker_.close();
    window_.close();
    opened_ = false;
    SDL_Quit();
}

void Backend::frame(const std::uint8_t* pixels, std::span<const device::Rect> changed) {
    window_.stage(pixels, changed);
}

void Backend::frame_paced(const std::uint8_t* pixels, std::span<const device::Rect> changed) {
    window_.stage(pixels, changed);
    window_.present_paced();
}

void Backend::handle(const SDL_Event& event, device::Input& input) {
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        input.quit();
        break;
    case SDL_KEYDOWN:
        handle_key(event.key, input);
        break;
    case SDL_KEYUP:
        handle_key_up(event.key, input);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (const auto button = mouse_button(event.button.button)) {
            const pc::PadPress mapped = preferences_.keys.press(*button);
            if (!std::holds_alternative<std::monostate>(mapped)) give(mapped, false, input);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (const auto button = mouse_button(event.button.button)) release(preferences_.keys.press(*button), input);
        break;
    case SDL_CONTROLLERBUTTONUP:
        release(button_press(event.cbutton.button, preferences_.keys), input);
        break;
    case SDL_TEXTINPUT:
        if (!paused_ && !drop_text_)
            for (char32_t c : text_code_points(event.text.text)) input.text(c);
        drop_text_ = false;
        break;
    case SDL_WINDOWEVENT:
        window_.handle(event.window);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && preferences_.focus_pause) pause();
        break;
    default: {
        const Press press = gamepads_.handle(event);
        if (const auto* command = std::get_if<Command>(&press)) {
            run(*command, input);
        } else if (paused_) {
            if (event.type == SDL_CONTROLLERBUTTONDOWN) resume();
        } else if (const auto* k = std::get_if<Keystroke>(&press)) {
            input.key(k->ascii, k->scan);
        }
        break;
    }
    }
}

// The player's own keys first, then the backend's; while paused, the first
// other key (but a modifier) ends the pause and goes no further, its text
// neither. A remapped key types no text.
void Backend::handle_key(const SDL_KeyboardEvent& event, device::Input& input) {
    drop_text_ = is_chord(event.keysym);
    if (const pc::PadPress* mapped = drop_text_ ? nullptr : preferences_.keys.of(pc::Key(event.keysym.scancode))) {
        drop_text_ = true;
        return give(*mapped, event.repeat, input);
    }
    if (auto command = backend_command(event.keysym)) {
        if (!event.repeat) run(*command, input);
        drop_text_ = true;
    } else if (paused_) {
        if (!is_modifier(event.keysym)) resume();
        drop_text_ = true;
    } else if (auto k = key_stroke(event.keysym)) {
        input.key(k->ascii, k->scan);
    }
}

void Backend::handle_key_up(const SDL_KeyboardEvent& event, device::Input& input) {
    const auto key = pc::Key(event.keysym.scancode);
    if (const pc::PadPress* mapped = preferences_.keys.of(key)) return release(*mapped, input);
    if (const auto k = pc::let_go(key)) input.release(k->ascii, k->scan);
}

void Backend::give(const pc::PadPress& mapped, bool repeat, device::Input& input) {
    const Press own = as_press(mapped);
    if (const auto* command = std::get_if<Command>(&own)) {
        if (!repeat) run(*command, input);
    } else if (paused_) {
        resume();
    } else if (const auto* k = std::get_if<Keystroke>(&own)) {
        input.key(k->ascii, k->scan);
    }
}

void Backend::run(Command command, device::Input& input) {
    switch (command) {
    case Command::fullscreen: {
        const bool on = !window_.fullscreen();
        window_.set_fullscreen(on);
        keep([on](prefs::Preferences& s) { s.fullscreen = on; });
        message(on ? "full screen" : "window");
        break;
    }
    case Command::look: {
        const prefs::Look look = window_.shown() == prefs::Look::whole ? prefs::Look::fill : prefs::Look::whole;
        window_.set_look(look);
        keep([look](prefs::Preferences& s) { s.look = look; });
        message(look == prefs::Look::whole ? "whole scale: square pixels" : "filled to the screen");
        break;
    }
    case Command::pause:
        if (paused_)
            resume();
        else
            pause();
        break;
    case Command::quit:
        if (!asking_) return pause(true);
        resume();
        input.key(kEscape.ascii, kEscape.scan);
        break;
    case Command::screenshot:
        screenshot();
        break;
    case Command::mute: {
        const bool muted = !speaker_.muted();
        speaker_.set_muted(muted);
        if (!muted) speaker_.open();
        keep([muted](prefs::Preferences& s) { s.mute = muted; });
        message(muted ? "sound off" : "sound on");
        break;
    }
    case Command::volume_up:
        return change_volume(kVolumeStep);
    case Command::volume_down:
        return change_volume(-kVolumeStep);
    }
}

void Backend::change_volume(int step) {
    const int volume = std::clamp(speaker_.volume() + step, 0, 100);
    speaker_.set_volume(volume);
    keep([volume](prefs::Preferences& s) { s.volume = volume; });
    message("volume " + std::to_string(volume) + "%" + (speaker_.muted() ? " (sound off: Ctrl+M)" : ""));
}

void Backend::keep(const std::function<void(prefs::Preferences&)>& change) {
    if (keep_file_.empty()) return;
    std::string why;
    if (keep_setting(keep_file_, change, why) || keep_failed_) return;
    std::fprintf(stderr, "tarvune: the settings cannot be kept: %s\n", why.c_str());
    keep_failed_ = true;
}

void Backend::pause(bool asking) {
    asking_ = asking;
    if (!paused_) {
        paused_ = true;
        speaker_.set_held(true);
        window_.set_dimmed(true);
    }
    show_state();
}

void Backend::resume() {
    paused_ = asking_ = false;
    speaker_.set_held(false);
    window_.set_dimmed(false);
    show_state();
}

Nanos Backend::hold(device::Input& input) {
    if (!paused_) return 0;
    const Nanos start = now();
    while (paused_ && !quit_) {
        speaker_.rest(kSpeakerRest);
        window_.present_if_due();
        sleep_on_events(now() + kInputWait, input);
    }
    window_.present_if_due();
    return now() - start;
}

void Backend::screenshot() {
    const Saved saved = save_screenshot(window_.picture(), pictures_folder(), std::time(nullptr));
    message(saved.ok ? "saved " + shown_path(saved.path) : "no screenshot: " + saved.path, kPathMessageMs);
}

void Backend::message(const std::string& text, unsigned ms) {
    if (!opened_) {
        opening_notice_ += (opening_notice_.empty() ? "" : "\n") + text;
        opening_ms_ = std::max(opening_ms_, ms);
        return;
    }
    notice_ = text;
    notice_until_ = now() + Nanos(ms) * kMillisecond;
    show_state();
}

void Backend::show_pace(int ms) {
    pace_ = "pace " + std::to_string(ms) + " ms";
    message(pace_);
}

void Backend::set_caption(const std::string& caption) {
    caption_ = caption;
    show_state();
}

void Backend::expire_notice() {
    if (notice_.empty() || now() < notice_until_) return;
    notice_.clear();
    show_state();
}

void Backend::show_state() {
    const char* pause = asking_ ? "quit? Back again: yes, any other button: no" : "paused, press a key";
    std::string title = kTitle;
    for (const std::string* part : {&caption_, &pace_})
        if (!part->empty()) title += " - " + *part;
    if (paused_) title += std::string(" - ") + pause;
    if (!notice_.empty() && notice_ != pace_)
        for (char c : " - " + notice_) title += c == '\n' ? std::string(" - ") : std::string(1, c);
    window_.set_title(title);
    window_.set_message(!notice_.empty() ? notice_ : paused_ ? pause : "");
}

void Backend::pump(device::Input& input) {
    open_devices();
    gamepads_.update();
    handle_queued(input);
}

void Backend::handle_queued(device::Input& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, input);
}

void Backend::sleep_on_events(Nanos until, device::Input& input, bool for_pads) {
    if (!notice_.empty()) until = std::min(until, notice_until_);
    SDL_Window* window = window_.sdl_window();
    bool come = events_waiting(window);
    while (!come) {
        come = sleep_for_events(window, for_pads ? std::min(until, gamepads_.next_update()) : until);
        if (!come && (now() >= until || (for_pads && read_pads(input)))) break;
    }
    if (come) pump(input);
    expire_notice();
}

// Only the controllers: the display's events wait for the next pump.
bool Backend::read_pads(device::Input& input) {
    if (now() < gamepads_.next_update()) return false;
    gamepads_.update();
    if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return false;
    handle_queued(input);
    return true;
}

// A tick draws, polls the keys and draws again before its delay: the delay
// shows the finished tick, and a poll between two delays shows nothing.
void Backend::poll(device::Input& input) {
    pump(input);
    hold(input);
    expire_notice();
    window_.present_if_stale(waited_at_);
}

// An absolute deadline: the time spent presenting and handling input inside
// the delay is part of it, and oversleeping never accumulates. The last few
// milliseconds are a sleep of the clock's own: a short sleep wakes more
// exactly than a tick's, whose processor may have gone deeper to rest.
void Backend::wait(unsigned ms, device::Input& input) {
    Nanos deadline = now() + Nanos(ms) * kMillisecond;
    pump(input);
    deadline += hold(input);
    if (deadline - now() > kSpeakerClosing) speaker_.rest(kSpeakerRest);
    while (!quit_) {
        window_.present_if_due();
        if (now() >= deadline - kDelayFinish) {
            finish_at(deadline, wake_);
            waited_at_ = now();
            return;
        }
        sleep_on_events(window_.pending() ? std::min(window_.due(), deadline - kDelayFinish) : deadline - kDelayFinish,
                        input, false);
        deadline += hold(input);
    }
}

bool Backend::wait_input(device::Input& input) {
    window_.present_if_due();
    if (quit_) return true;
    speaker_.rest(kSpeakerRest);
    sleep_on_events(window_.pending() ? window_.due() : now() + kInputWait, input);
    hold(input);
    window_.present_if_due();
    waited_at_ = now();
    return true;
}

std::int64_t Backend::seconds() { return std::int64_t(std::time(nullptr)); }

void Backend::tone(unsigned hz) { speaker_.tone(hz); }

void Backend::text(std::string_view utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
    if (!utf8.empty()) mid_line_ = utf8.back() != '\n';
}

void Backend::end_line() {
    if (mid_line_) text("\n");
}

int Backend::console_key() { return terminal_key(); }

}  // namespace sdl
