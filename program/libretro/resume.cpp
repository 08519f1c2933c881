/*
 * Rebuilds a saved run by replaying its demo into the game, then hands the game to the live
 * stepper. Until then the demo's player answers frames, waits and clock readings, and its inputs
 * pass through Count on their way to the device. reached() makes the switch, and only calls that
 * wait ask it. A mismatch sets failure_, and the next look at input quits the game.
 */
#include "program/libretro/resume.h"

#include "platform/demo/demo.h"

namespace libretro {

namespace {

bool is_input(const demo::Event& e) {
    return e.kind == demo::Kind::key || e.kind == demo::Kind::text || e.kind == demo::Kind::quit;
}

}  // namespace

Resume::Resume(const demo::Demo* demo, host::Stepper::Moment moment, host::Stepper& live, Screen& screen)
    : demo_(demo), moment_(moment), live_(live), screen_(screen), catching_up_(demo != nullptr) {
    if (!demo) return;
    player_.emplace(*demo, unseen_, demo::Player::Pace::flat_out);
    for (const demo::Event& e : demo->events) {
        clock_events_ += e.kind == demo::Kind::clock;
        input_events_ += is_input(e);
    }
}

void Resume::took_input() {
    while (next_event_ < demo_->events.size() && !is_input(demo_->events[next_event_])) ++next_event_;
    // Dates the input by its own event, passing over those that are not inputs: after a clock
    // event, a key's time is taken.
    if (next_event_ < demo_->events.size()) replayed_ms_ = demo_->events[next_event_++].ms;
    ++inputs_;
}

void Resume::Count::key(unsigned char ascii, unsigned char scan) {
    // Counted first, so now_ms() already gives this input's time when the device receives it.
    resume_.took_input();
    device_.key(ascii, scan);
}

void Resume::Count::text(char32_t code_point) {
    resume_.took_input();
    device_.text(code_point);
}

void Resume::Count::quit() {
    resume_.took_input();
    device_.quit();
}

bool Resume::stopped(device::Input& input) {
    if (failure_.empty()) return false;
    input.quit();
    return true;
}

// The saved run waited at the demo's last call, with all its inputs and
// clock readings taken, on the screen the demo ends on.
bool Resume::reached() {
    if (!catching_up_) return true;
    if (!failure_.empty()) return false;
    const std::uint64_t call = device::calls();
    // Calls only count up, so past end_call the moment cannot come again.
    if (call > demo_->end_call) failure_ = "the game went past the saved moment";
    if (call != demo_->end_call || inputs_ < input_events_ || clocks_ < clock_events_) return false;
    if (demo::frame_hash(device::pixels(), demo_->version) != demo_->final_hash) {
        failure_ = "the screen differs from the saved one";
        return false;
    }
    catching_up_ = false;
    // The clock is put back before the speaker restarts from its frame end.
    live_.resume(moment_);
    screen_.show_all(device::pixels());
    screen_.speaker().restart(live_.frame_end_us());
    // Starts the tone that tone() only remembered during the replay.
    live_.tone(hz_);
    return true;
}

bool Resume::open(std::string& why) { return catching_up_ ? player_->open(why) : live_.open(why); }

void Resume::close() { catching_up_ ? player_->close() : live_.close(); }

void Resume::frame(const std::uint8_t* pixels, std::span<const device::Rect> changed) {
    catching_up_ ? player_->frame(pixels, changed) : live_.frame(pixels, changed);
}

// The title's animation waits at its frames: a moment may be one of them.
void Resume::frame_paced(const std::uint8_t* pixels, std::span<const device::Rect> changed) {
    reached() ? live_.frame_paced(pixels, changed) : player_->frame_paced(pixels, changed);
}

void Resume::poll(device::Input& input) {
    // Polling does not wait, so it never makes the switch.
    if (!catching_up_) return live_.poll(input);
    if (stopped(input)) return;
    Count count(*this, input);
    player_->poll(count);
}

void Resume::wait(unsigned ms, device::Input& input) {
    if (reached()) return live_.wait(ms, input);
    if (stopped(input)) return;
    Count count(*this, input);
    player_->wait(ms, count);
}

bool Resume::wait_input(device::Input& input) {
    if (reached()) return live_.wait_input(input);
    if (stopped(input)) return false;
    Count count(*this, input);
    return player_->wait_input(count);
}

std::int64_t Resume::seconds() {
    if (!catching_up_) return live_.seconds();
    // Counted because reached() requires every recorded reading to be taken.
    ++clocks_;
    return player_->seconds();
}

void Resume::tone(unsigned hz) {
    if (catching_up_)
        hz_ = hz;
    else
        live_.tone(hz);
}

}  // namespace libretro
