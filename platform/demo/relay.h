// What the recorder and the player share: a backend that passes every call
// through to another one, and keeps the screen's hash up to date from the
// frames it passes on.
#pragma once

#include "platform/backend_layer.h"

#include "platform/backend.h"
#include "platform/demo/demo.h"
#include "platform/pass_through.h"

namespace demo {

class Relay : public device::PassThrough {
public:
    // Hashes the screen as the demo format `version` has it.
    explicit Relay(device::Backend& screen, int version = kFormatVersion) : PassThrough(screen), hash_(version) {}

    bool open(std::string& why) override { return opened_ = screen_.open(why) || opened_; }
    // Whether the screen was ever opened: a run that never opened one
    // neither makes a demo nor replays one.
    bool opened() const { return opened_; }
    void frame(const std::uint8_t* pixels, std::span<const device::Rect> changed) override {
        hash_.changed(changed);
        screen_.frame(pixels, changed);
    }
    void frame_paced(const std::uint8_t* pixels, std::span<const device::Rect> changed) override {
        hash_.changed(changed);
        screen_.frame_paced(pixels, changed);
    }

protected:
    // The screen's hash as it stands, and the short form a checkpoint keeps.
    std::uint64_t screen_hash() { return hash_.of(device::pixels()); }
    std::uint64_t checkpoint() { return short_hash(screen_hash()); }

private:
    ScreenHash hash_;
    bool opened_ = false;
};

}  // namespace demo
