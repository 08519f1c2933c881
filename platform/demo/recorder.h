// Recording a demo: a backend that plays through another one and notes what
// comes in from outside, and where, and checks the screen at every delay.
#pragma once

#include "platform/backend_layer.h"

#include <chrono>
#include <functional>

#include "platform/backend.h"
#include "platform/demo/demo.h"
#include "platform/demo/file.h"
#include "platform/demo/relay.h"

namespace demo {

class Recorder final : public Relay {
public:
    // Records what `screen` hands over; `program` names the recording
    // program and its version in the demo. With `out`, the demo is written
    // there as the run goes, from the moment the screen opens. Without
    // `checkpoints`, the screen is not hashed at every delay: the demo is
    // compact, judged by its final screen alone.
    Recorder(device::Backend& screen, std::string program, Output* out = nullptr, bool checkpoints = true);

    // The demo of the run that ended with `status`, its end written to `out`.
    Demo finish(int status);
    // The demo of the run so far, ended where the game waited for a key at
    // device call `call`, with the screen of hash `hash`: what came from
    // that call on is left out, so its replay ends at that wait.
    Demo cut(std::uint64_t call, std::uint64_t hash) const;
    // Inputs stamped with `ms_now`'s milliseconds rather than the steady
    // clock's since the recording began: a host's virtual time.
    void stamp_with(std::function<std::uint64_t()> ms_now) { ms_now_ = std::move(ms_now); }
    // Why `out` did not get the whole recording, or empty.
    const std::string& failure() const { return failure_; }

    bool open(std::string& why) override;
    void poll(device::Input& input) override;
    void wait(unsigned ms, device::Input& input) override;
    bool wait_input(device::Input& input) override;
    std::int64_t seconds() override;

private:
    // Notes each input on its way to the device.
    class Tap final : public device::Input {
    public:
        Tap(Recorder& recorder, device::Input& device) : recorder_(recorder), device_(device) {}
        void key(unsigned char ascii, unsigned char scan) override;
        void text(char32_t code_point) override;
        void quit() override;

    private:
        Recorder& recorder_;
        device::Input& device_;
    };

    void note(Kind kind, std::uint64_t value, std::uint8_t scan = 0);
    // Text of the demo: to `out` once it is in place, kept until then.
    void put(const std::string& text);

    Demo demo_;
    Output* out_;
    Writer writer_;
    std::string unplaced_;  // written before the screen opened
    std::string failure_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::function<std::uint64_t()> ms_now_;
};

}  // namespace demo
