// Playing a demo back: a backend that gives the game the recorded inputs at
// the recorded device calls and the recorded clock, shows and sounds through
// another backend, and stops at the first place the run leaves the recording.
#pragma once

#include "platform/backend_layer.h"

#include <chrono>
#include <functional>

#include "platform/backend.h"
#include "platform/demo/animation_time.h"
#include "platform/demo/demo.h"
#include "platform/demo/relay.h"
#include "platform/demo/time_scale.h"

namespace demo {

class Player final : public Relay {
public:
    enum class Pace {
        recorded,  // delays and key waits take their recorded time over the speed; ESC or closing the window stops
        flat_out,  // as fast as the machine goes, for a screen nobody watches
    };
    // In the recorded pace, only from device call `paced_from` on: what comes
    // before goes by as fast as the screen shows it (a game late in a run is
    // watched without waiting through the games before it).
    Player(const Demo& demo, device::Backend& screen, Pace pace, std::uint64_t paced_from = 0);

    // After the run that ended with `status`: where the replay left the
    // recording, or empty when it followed it to the end (or was stopped).
    std::string verdict(int status);
    // Whether the replay stopped where a recording cut short stops.
    bool reached_cut() const { return cut_; }
    // Where it first left the recording, once verdict() says it did: the
    // tick, the device call, and what happened there.
    std::uint64_t departed_tick() const { return departed_tick_; }
    std::uint64_t departed_call() const { return departed_call_; }
    const std::string& departure() const { return departure_; }
    // Checkpoints passed: one a delay, so one for every movement tick.
    std::uint64_t ticks() const { return ticks_; }

    // The fastest speed, a power of two: 1, 2, 4, 8 times the recorded pace.
    static constexpr int kFastest = 8;
    // Speed and pause in the recorded pace: the viewer's + and - double and
    // halve the speed, Space holds the replay and lets it go. Only the real
    // time of each wait changes, never what the game is given.
    int speed() const { return speed_; }
    bool held() const { return held_; }
    // Told whenever the viewer changes either.
    std::function<void()> at_speed;
    // Every wait of the recorded pace `tenths`/10 times as long, whatever the
    // speed: an assisted viewer's replay (10, the recorded pace itself).
    void slow_down(int tenths);

    bool open(std::string& why) override;
    void frame_paced(const std::uint8_t* pixels, std::span<const device::Rect> changed) override;
    void poll(device::Input& input) override;
    void wait(unsigned ms, device::Input& input) override;
    bool wait_input(device::Input& input) override;
    std::int64_t seconds() override;

private:
    // The viewer's input: ESC and closing the window stop the replay, +, -
    // and Space set its speed (as typed, or as a controller gives them),
    // every other key is ignored.
    class Watch final : public device::Input {
    public:
        Watch(Player& player, device::Input& device) : player_(player), device_(device) {}
        void key(unsigned char ascii, unsigned char) override;
        void text(char32_t code_point) override;
        void quit() override;

    private:
        Player& player_;
        device::Input& device_;
    };

    // The viewer's + (faster), - (slower) and Space (hold or go on).
    void steer(char32_t c);

    const Event* next() const { return next_ < demo_.events.size() ? &demo_.events[next_] : nullptr; }
    bool due(Kind kind) const;
    bool is_input(const Event* e) const;
    // The recorded inputs of this device call, handed to the device.
    void deliver(device::Input& input);
    // Nothing recorded may lie behind the current call.
    bool in_step();
    // The first departure, at `call` or the current one; later ones follow from it.
    void out_of_step(const std::string& what, std::uint64_t call);
    void out_of_step(const std::string& what);
    std::string expected() const;
    // Shows and sounds on for `ms`, watching the viewer's keys.
    void pass(unsigned ms, device::Input& input);
    // Milliseconds into the recording that the replay has reached: real time
    // since the replay's clock was last set, times the speed, over the slowing.
    std::uint64_t elapsed_ms() const;
    void set_clock(std::uint64_t ms);
    // Whether this call goes at the recorded pace; the first that does sets
    // the replay's clock to the recording's time there.
    bool paced();
    // In the recorded pace, waits until `ms` into the replay.
    void keep_pace(std::uint64_t ms, device::Input& input);

    const Demo& demo_;
    const Pace pace_;
    const std::uint64_t paced_from_;
    std::uint64_t last_ms_ = 0;  // the time of the last input handed over
    bool caught_up_ = false;
    std::size_t next_ = 0;
    std::uint64_t idle_call_ = ~std::uint64_t(0);  // the call of the last wait for input that got none
    std::uint64_t ticks_ = 0;
    std::string failure_;
    std::uint64_t departed_tick_ = 0, departed_call_ = 0;
    std::string departure_;
    bool stopped_ = false;
    bool cut_ = false;
    std::chrono::steady_clock::time_point clock_at_ = std::chrono::steady_clock::now();
    std::uint64_t clock_ms_ = 0;  // where the replay's clock stood then
    int speed_ = 1;
    int slower_ = 10;  // tenths of real time per tenth of the recording's, at speed 1
    bool held_ = false;
    TimeScale scale_;  // the recorded waits in real time, at the speed
    AnimationTime animation_;
    std::uint64_t animated_from_ = 0;  // where the replay's clock stood as the animation going on began
};

}  // namespace demo
