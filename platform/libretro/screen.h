// The game's screen, keyboard and speaker as a libretro frontend has them:
// frames kept in the frontend's pixel format, input handed over between
// frames, tones stamped on the host's virtual clock. It never waits: the
// stepper in front of it does.
#pragma once

#include "platform/backend_layer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/libretro/speaker.h"

namespace libretro {

class Screen final : public device::Backend {
public:
    // `clock_us` reads the game's virtual time, on the game's thread.
    explicit Screen(std::function<std::uint64_t()> clock_us) : clock_us_(std::move(clock_us)) {}

    // A keystroke, or a typed character when `typed` is not 0.
    struct Pressed {
        device::Keystroke key;
        char32_t typed;
    };

    // Input for the game's next look at it; any thread.
    void press(device::Keystroke k);
    void type(char32_t code_point);
    // What is pressed but not yet handed over, and putting it back (a run
    // that goes on from a saved moment has it again).
    std::vector<Pressed> pending() const;
    void set_pending(std::vector<Pressed> pressed);

    // The last frame handed over, 0x00RRGGBB row by row.
    const std::uint32_t* picture() const { return picture_.data(); }
    // Whether a frame came since the last time this was asked.
    bool take_fresh();
    // The whole framebuffer `pixels` as the picture.
    void show_all(const std::uint8_t* pixels);
    Speaker& speaker() { return speaker_; }
    // What the game printed (its fatal messages), taken.
    std::string take_text();

    // device::Backend
    bool open(std::string&) override { return true; }
    void close() override {}
    void frame(const std::uint8_t* pixels, std::span<const device::Rect> changed) override;
    void frame_paced(const std::uint8_t* pixels, std::span<const device::Rect> changed) override {
        frame(pixels, changed);
    }
    void poll(device::Input& input) override;
    void wait(unsigned, device::Input& input) override { poll(input); }
    // A frontend can always give more.
    bool wait_input(device::Input& input) override {
        poll(input);
        return true;
    }
    std::int64_t seconds() override { return 0; }
    void tone(unsigned hz) override { speaker_.tone(clock_us_(), hz); }
    void text(std::string_view utf8) override { text_ += utf8; }
    int console_key() override { return -1; }

private:
    std::function<std::uint64_t()> clock_us_;
    mutable std::mutex input_mutex_;
    std::vector<Pressed> pressed_;
    std::vector<std::uint32_t> picture_ = std::vector<std::uint32_t>(device::kWidth * device::kHeight, 0);
    bool fresh_ = true;
    Speaker speaker_;
    std::string text_;
};

}  // namespace libretro
