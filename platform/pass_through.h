// A backend that passes every call through to another one: a backend that
// watches or changes a few calls derives from it and overrides only those.
#pragma once

#include "platform/backend_layer.h"

#include "platform/backend.h"

namespace device {

class PassThrough : public Backend {
public:
    explicit PassThrough(Backend& screen) : screen_(screen) {}

    bool open(std::string& why) override { return screen_.open(why); }
    void close() override { screen_.close(); }
    void frame(const std::uint8_t* pixels, std::span<const Rect> changed) override { screen_.frame(pixels, changed); }
    void frame_paced(const std::uint8_t* pixels, std::span<const Rect> changed) override {
        screen_.frame_paced(pixels, changed);
    }
    void poll(Input& input) override { screen_.poll(input); }
    void wait(unsigned ms, Input& input) override { screen_.wait(ms, input); }
    bool wait_input(Input& input) override { return screen_.wait_input(input); }
    std::int64_t seconds() override { return screen_.seconds(); }
    void tone(unsigned hz) override { screen_.tone(hz); }
    void text(std::string_view utf8) override { screen_.text(utf8); }
    int console_key() override { return screen_.console_key(); }

protected:
    Backend& screen_;
};

}  // namespace device
