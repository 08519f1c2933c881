// The game a frame at a time, for a host that calls it once a frame (a
// libretro frontend, a render callback): the game runs on a thread of its
// own, its waits take virtual time that only the host advances, and it hands
// control back at every frame's end. Only one of the two threads runs at a
// time, so the game, the device and the screen are touched by one at a time.
#pragma once

#include "host/layer.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

#include "host/game_thread.h"
#include "platform/backend.h"

namespace host {

class Stepper final : public device::Backend {
public:
    // Where a run stood between two frames: enough, with the inputs that
    // brought it there, to go on from the same place.
    struct Moment {
        std::uint64_t frames = 0;    // frames stepped
        std::uint64_t since_us = 0;  // the virtual time the waiting call began at
    };

    // Frames of 1/`hz` seconds on `screen`, which shows, sounds and hands
    // over input but never waits: the stepper does the waiting. Its poll
    // hands over what came; its wait_input too, and says whether more can.
    Stepper(device::Backend& screen, unsigned hz);
    ~Stepper() override;
    Stepper(const Stepper&) = delete;
    Stepper& operator=(const Stepper&) = delete;

    // Starts `run` on the game's thread (host::play on a backend chain that
    // ends in this stepper) with the clock at 0 reading `start_seconds`, and
    // returns once the game first waits or has ended.
    void start(std::function<int()> run, std::int64_t start_seconds);
    // Runs the game through the next frame: until its next wait would end
    // at or past the frame's end. False once the run has ended.
    bool step();
    // Ends the run as closing the window does, and waits for its end.
    void stop();

    bool running() const { return running_; }
    int status() const { return status_; }
    // The virtual time in microseconds, and the frames stepped.
    std::uint64_t now_us() const { return now_us_; }
    std::uint64_t frames() const { return frames_; }
    std::int64_t start_seconds() const { return start_seconds_; }
    // The virtual time at which the last frame stepped ends.
    std::uint64_t frame_end_us() const { return frames_ * 1000000 / hz_; }
    // Where the run stands now, between frames.
    Moment moment() const { return {frames_, since_us_}; }
    // From the game's thread, just before the call that was waiting at
    // `moment` is made again: the clock as it was then.
    void resume(const Moment& moment);

    // device::Backend
    bool open(std::string& why) override { return screen_.open(why); }
    void close() override { screen_.close(); }
    void frame(const std::uint8_t* pixels, std::span<const device::Rect> changed) override;
    void frame_paced(const std::uint8_t* pixels, std::span<const device::Rect> changed) override;
    void poll(device::Input& input) override;
    void wait(unsigned ms, device::Input& input) override;
    bool wait_input(device::Input& input) override;
    std::int64_t seconds() override;
    void tone(unsigned hz) override { screen_.tone(hz); }
    void text(std::string_view utf8) override { screen_.text(utf8); }
    int console_key() override { return -1; }

private:
    // On the game's thread: hands control to the host until the frame
    // reaches `until_us`; false when the run is to stop instead.
    bool pause_until(std::uint64_t until_us);
    // On the host's thread: lets the game run until it pauses or ends.
    void hand_over();
    void join();

    device::Backend& screen_;
    const unsigned hz_;
    std::int64_t start_seconds_ = 0;
    std::uint64_t now_us_ = 0;
    std::uint64_t since_us_ = 0;
    std::uint64_t frames_ = 0;
    std::uint64_t waiting_until_us_ = 0;  // what the paused game waits for
    bool stopping_ = false;
    bool running_ = false;
    int status_ = 0;

    std::mutex mutex_;
    std::condition_variable turn_changed_;
    bool game_turn_ = false;
    GameThread game_;
};

}  // namespace host
