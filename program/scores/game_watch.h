// Where the games of a run begin and end, seen between the device and
// another backend: the game's points and lives are looked at whenever the
// game calls on the backend.
#pragma once

#include "program/layer.h"

#include <cstdint>
#include <functional>

#include "platform/backend.h"
#include "platform/demo/relay.h"

namespace program {

class GameWatch final : public demo::Relay {
public:
    // A moment of the game in progress.
    struct Moment {
        std::uint64_t call = 0;  // the device's call count
        std::uint64_t hash = 0;  // the screen's, taken only while at_prompt is set
        int points = 0;
        std::uint64_t ticks = 0;  // the game's delays so far
    };

    explicit GameWatch(device::Backend& screen) : Relay(screen) {}

    // The play-again question waits for its answer, the first time after a game.
    std::function<void(const Moment&)> at_prompt;
    // A game ended at its last key wait, `end`, and the next one has begun.
    std::function<void(const Moment& end)> at_game_end;

    // Whether a game has begun in this run.
    bool playing() const { return started_; }
    // The delays of the game in progress (after the run, of its last game).
    std::uint64_t ticks() const { return ticks_ - game_start_; }
    // The device call at which it began.
    std::uint64_t game_call() const { return game_call_; }

    void poll(device::Input& input) override;
    void wait(unsigned ms, device::Input& input) override;
    bool wait_input(device::Input& input) override;
    std::int64_t seconds() override;

private:
    // A game begins where its first life does: three lives granted, no point yet.
    void look();

    std::uint64_t ticks_ = 0, game_start_ = 0, game_call_ = 0;
    bool started_ = false, fresh_ = false, prompted_ = false;
    Moment last_wait_;
};

}  // namespace program
