#include "platform/sdl/sdl_backend.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/sdl/keys.h"
#include "platform/sdl/terminal.h"

namespace sdl {

namespace {
// How long a key wait sleeps before the device looks again.
constexpr Nanos kInputWait = 250 * kMillisecond;
// delay sleeps on the event queue until this close to its deadline, then
// finishes on the precise clock.
constexpr Nanos kDelayFinish = 3 * kMillisecond;
}  // namespace

bool Backend::open(std::string& why) {
    quit_ = false;
    use_fine_timer_slack();
    if (!window_.open(why)) return false;
    if (!settings_.mute) speaker_.open();
    return true;
}

void Backend::close() {
    speaker_.close();
    window_.close();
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
        drop_text_ = is_chord(event.key.keysym);
        if (is_fullscreen_toggle(event.key.keysym)) {
            if (!event.key.repeat) window_.toggle_fullscreen();
        } else if (auto k = key_stroke(event.key.keysym)) {
            input.key(k->ascii, k->scan);
        }
        break;
    case SDL_TEXTINPUT:
        if (!drop_text_)
            for (char32_t c : text_code_points(event.text.text)) input.text(c);
        drop_text_ = false;
        break;
    case SDL_WINDOWEVENT:
        window_.handle(event.window);
        break;
    default:
        break;
    }
}

void Backend::pump(device::Input& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, input);
}

void Backend::sleep_on_events(Nanos until, device::Input& input) {
    const Nanos left = std::max<Nanos>(0, until - now());
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, int((left + kMillisecond - 1) / kMillisecond))) {
        handle(event, input);
        pump(input);
    }
}

// A tick draws, polls the keys and draws again before its delay: the delay
// shows the finished tick, once.
void Backend::poll(device::Input& input) {
    pump(input);
    window_.present_if_stale();
}

// An absolute deadline: the time spent presenting and handling input inside
// the delay is part of it, and oversleeping never accumulates.
void Backend::wait(unsigned ms, device::Input& input) {
    const Nanos deadline = now() + Nanos(ms) * kMillisecond;
    pump(input);
    while (!quit_) {
        window_.present_if_due();
        if (now() >= deadline - kDelayFinish) {
            pump(input);
            finish_at(deadline);
            return;
        }
        sleep_on_events(window_.pending() ? std::min(window_.due(), deadline - kDelayFinish) : deadline - kDelayFinish,
                        input);
    }
}

bool Backend::wait_input(device::Input& input) {
    window_.present_if_due();
    if (quit_) return true;
    sleep_on_events(window_.pending() ? window_.due() : now() + kInputWait, input);
    window_.present_if_due();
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
