// A screen nobody sees: what a replay that only checks a demo runs on. Its
// frames go nowhere, its delays take no time, and no input comes from it.
#pragma once

#include "platform/backend_layer.h"

#include "platform/backend.h"

namespace demo {

class Unseen final : public device::Backend {
public:
    bool open(std::string&) override { return true; }
    void close() override {}
    void frame(const std::uint8_t*, std::span<const device::Rect>) override {}
    void frame_paced(const std::uint8_t*, std::span<const device::Rect>) override {}
    void poll(device::Input&) override {}
    void wait(unsigned, device::Input&) override {}
    bool wait_input(device::Input&) override { return false; }
    std::int64_t seconds() override { return 0; }
    void tone(unsigned) override {}
    void text(std::string_view) override {}
    int console_key() override { return -1; }
};

}  // namespace demo
