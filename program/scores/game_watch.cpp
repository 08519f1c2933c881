#include "program/scores/game_watch.h"

#include "game/state.h"

namespace program {

// Lives are set to 2 with no point only as a game begins: a refill comes
// at 15 points.
void GameWatch::look() {
    const bool fresh = frtlives == 2 && points == 0;
    if (fresh && !fresh_) {
        if (started_ && at_game_end) at_game_end(last_wait_);
        started_ = true;
        prompted_ = false;
        game_start_ = ticks_;
        game_call_ = device::calls();
    }
    fresh_ = fresh;
}

void GameWatch::poll(device::Input& input) {
    look();
    screen_.poll(input);
}

void GameWatch::wait(unsigned ms, device::Input& input) {
    look();
    ++ticks_;
    screen_.wait(ms, input);
}

// After a game's last life, lives read -1 until the next game begins. The
// screen is hashed only for someone told of the prompt: a key wait may wake
// a hundred million times in a run a proof follows.
bool GameWatch::wait_input(device::Input& input) {
    look();
    if (at_prompt || at_game_end) last_wait_ = {device::calls(), at_prompt ? screen_hash() : 0, points, ticks()};
    if (started_ && frtlives < 0 && !prompted_) {
        prompted_ = true;
        if (at_prompt) at_prompt(last_wait_);
    }
    return screen_.wait_input(input);
}

std::int64_t GameWatch::seconds() {
    look();
    return screen_.seconds();
}

}  // namespace program
