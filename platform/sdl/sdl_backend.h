// The SDL2 backend: a real window, keyboard and speaker.
#pragma once

#include "backend.h"

namespace sdl {

class Backend final : public device::Backend {
public:
    bool open(std::string& why) override;
    void close() override;
    void frame(const std::uint8_t* pixels) override;
    void frame_paced(const std::uint8_t* pixels) override;
    void poll(device::Input& input) override;
    void wait(unsigned ms, device::Input& input) override;
    void wait_input(device::Input& input) override;
    std::int64_t seconds() override;
    void tone(unsigned hz) override;
    void text(std::string_view utf8) override;
    int console_key() override;
};

}  // namespace sdl
