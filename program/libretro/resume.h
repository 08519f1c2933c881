// A run that goes on from a saved moment: the demo of the run so far
// replayed flat out on a screen nobody sees, then, at the very call where
// the saved run was waiting, the stepper's clock put back and the game
// handed to the host again.
#pragma once

#include "program/layer.h"

#include "host/stepper.h"
#include "platform/demo/player.h"
#include "platform/demo/unseen.h"
#include "platform/libretro/screen.h"

namespace libretro {

class Resume final : public device::Backend {
public:
    // Replays `demo` (none: the run is live from its start) and goes on at
    // `moment` on `live`, which shows on `screen`.
    Resume(const demo::Demo* demo, host::Stepper::Moment moment, host::Stepper& live, Screen& screen);

    // Whether the replay is still under way.
    bool catching_up() const { return catching_up_; }
    // The game's time in milliseconds: during the replay, the recorded time
    // of the input last handed over.
    std::uint64_t now_ms() const { return catching_up_ ? replayed_ms_ : live_.now_us() / 1000; }
    // Why the replay did not reach the saved moment, or empty.
    const std::string& failure() const { return failure_; }

    bool open(std::string& why) override;
    void close() override;
    void frame(const std::uint8_t* pixels, std::span<const device::Rect> changed) override;
    void frame_paced(const std::uint8_t* pixels, std::span<const device::Rect> changed) override;
    void poll(device::Input& input) override;
    void wait(unsigned ms, device::Input& input) override;
    bool wait_input(device::Input& input) override;
    std::int64_t seconds() override;
    void tone(unsigned hz) override;
    void text(std::string_view utf8) override { live_.text(utf8); }
    int console_key() override { return -1; }

private:
    // Counts the replay's inputs on their way to the device.
    class Count final : public device::Input {
    public:
        Count(Resume& resume, device::Input& device) : resume_(resume), device_(device) {}
        void key(unsigned char ascii, unsigned char scan) override;
        void text(char32_t code_point) override;
        void quit() override;

    private:
        Resume& resume_;
        device::Input& device_;
    };

    // At a call that waits: whether the replay has reached the saved moment,
    // going on live if so. A replay that went past it fails, and its run is
    // stopped at its next look at input.
    bool reached();
    // Stops the run of a failed replay.
    bool stopped(device::Input& input);
    // One more of the demo's inputs is handed over.
    void took_input();

    const demo::Demo* demo_;
    host::Stepper::Moment moment_;
    host::Stepper& live_;
    Screen& screen_;
    demo::Unseen unseen_;
    std::optional<demo::Player> player_;
    bool catching_up_;
    std::size_t inputs_ = 0, clocks_ = 0;  // of the demo, handed over so far
    std::size_t input_events_ = 0, clock_events_ = 0;
    std::size_t next_event_ = 0;  // where the next input is looked for
    std::uint64_t replayed_ms_ = 0;
    unsigned hz_ = 0;  // the tone the replay left sounding
    std::string failure_;
};

}  // namespace libretro
