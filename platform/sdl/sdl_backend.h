// The SDL2 backend: a real window, keyboard and speaker.
#pragma once

#include "platform/backend_layer.h"

#include <SDL.h>

#include "platform/backend.h"
#include "platform/sdl/clock.h"
#include "platform/sdl/settings.h"
#include "platform/sdl/speaker.h"
#include "platform/sdl/window.h"

namespace sdl {

class Backend final : public device::Backend {
public:
    explicit Backend(const Settings& settings = {}) : settings_(settings), window_(settings) {}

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

private:
    void handle(const SDL_Event& event, device::Input& input);
    void pump(device::Input& input);
    // Sleeps on the event queue until `until` or the first event.
    void sleep_on_events(Nanos until, device::Input& input);

    Settings settings_;
    Window window_;
    Speaker speaker_;
    bool quit_ = false;
    bool mid_line_ =
        false;  // the text written so far does not end a line       // once asked to quit, no wait waits any more
    bool drop_text_ = false;  // the last key press was a chord: its text is not typed
};

}  // namespace sdl
