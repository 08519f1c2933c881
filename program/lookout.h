// What a player is shown around the picture, read off the game as it runs:
// the pace whenever the tick delay changes, the game's standing (its status
// line and the prompt it waits at) for a page to show in large text, and the
// speaker's tones as words.
#pragma once

#include "program/layer.h"

#include <functional>
#include <optional>
#include <string>

#include "platform/demo/player.h"
#include "platform/pass_through.h"

namespace program {

// The game as its status line, lives row and prompts show it.
struct Standing {
    bool playing = false;  // a life has begun in this run
    int points = 0, power = 0;
    int lives = 0;       // still to come after the current one, as the lives row shows them
    std::string prompt;  // "Press Space bar !", "Play again(Y/N)?", or empty
    bool operator==(const Standing&) const = default;
};

class Lookout final : public device::PassThrough {
public:
    explicit Lookout(device::Backend& screen) : PassThrough(screen) {}

    // The tick delay changed: its new value in milliseconds.
    std::function<void(int ms)> at_pace;
    // The standing changed; only looked at when someone is told.
    std::function<void(const Standing&)> at_standing;

    // A tone with a caption began: "[speed limit]", "[lives refilled]", and
    // "[bounce]" when `bounce_captions`.
    std::function<void(const std::string& caption)> at_caption;
    bool bounce_captions = false;

    bool open(std::string& why) override;
    void tone(unsigned hz) override;
    void wait(unsigned ms, device::Input& input) override;
    bool wait_input(device::Input& input) override;

private:
    // At a key wait, the prompt too.
    void look(bool key_wait);

    int pace_ = 0;
    bool playing_ = false;
    std::optional<Standing> standing_;
};

// What a replay tells its viewer besides the picture: a lasting line (a
// window's title) and passing messages; and the viewer's assisted pace.
struct Viewer {
    std::function<void(const std::string&)> caption = [](const std::string&) {};
    std::function<void(const std::string&)> tell = [](const std::string&) {};
    int assist = 10;  // the replay's waits in tenths of their recorded time (see Assist)
};

// A replay's lasting line: "replay of best 3: 25 points", with its speed
// ("x4") or "paused" when the viewer changed them, and an assisted pace of
// `assist` tenths ("assisted x2").
std::string replay_caption(const std::string& what, int speed, bool held, int assist = 10);
// Tells `viewer` that `player` replays `what`, with the keys that speed it
// up, and again whenever its speed changes.
void tell_replay(demo::Player& player, const std::string& what, const Viewer& viewer);

}  // namespace program
