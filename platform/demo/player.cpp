#include "platform/demo/player.h"

#include <algorithm>

namespace demo {

namespace {

// The longest a replay in the recorded pace goes without looking at the viewer's keys.
constexpr std::uint64_t kWatchMs = 50;
// How long a replay in the recorded pace shows a screen it ends on while the
// game waits for a key.
constexpr unsigned kEndHoldMs = 2000;

}  // namespace

// The demo is held by reference and must outlive the player. Its version goes to Relay so that
// checkpoints are hashed the way the recording's were.
Player::Player(const Demo& demo, device::Backend& screen, Pace pace, std::uint64_t paced_from)
    : Relay(screen, demo.version), demo_(demo), pace_(pace), paced_from_(paced_from) {}

void Player::Watch::key(unsigned char ascii, unsigned char) {
    if (ascii == 27) quit();
    player_.steer(ascii);
}

void Player::Watch::text(char32_t code_point) { player_.steer(code_point); }

void Player::steer(char32_t c) {
    const int speed = c == '+' ? std::min(speed_ * 2, kFastest) : c == '-' ? std::max(speed_ / 2, 1) : speed_;
    const bool held = c == ' ' ? !held_ : held_;
    if (speed == speed_ && held == held_ && c != '+' && c != '-') return;
    set_clock(elapsed_ms());
    speed_ = speed;
    scale_.set(unsigned(slower_), 10 * unsigned(speed));
    held_ = held;
    if (at_speed) at_speed();
}

void Player::slow_down(int tenths) {
    set_clock(elapsed_ms());
    slower_ = tenths;
    scale_.set(unsigned(slower_), 10 * unsigned(speed_));
}

void Player::Watch::quit() {
    player_.stopped_ = true;
    device_.quit();
}

bool Player::is_input(const Event* e) const {
    return e && (e->kind == Kind::key || e->kind == Kind::text || e->kind == Kind::quit);
}

bool Player::due(Kind kind) const {
    const Event* e = next();
    return e && e->kind == kind && e->call == device::calls();
}

std::string Player::expected() const {
    const Event* e = next();
    if (!e) return "ends there (at device call " + std::to_string(demo_.end_call) + ")";
    const char* what = "";
    switch (e->kind) {
    case Kind::key:
        what = "has a key";
        break;
    case Kind::text:
        what = "has a typed character";
        break;
    case Kind::quit:
        what = "has the window closed";
        break;
    case Kind::clock:
        what = "reads the clock";
        break;
    case Kind::checkpoint:
        what = "begins a delay";
        break;
    }
    return std::string(what) + " at device call " + std::to_string(e->call);
}

void Player::out_of_step(const std::string& what, std::uint64_t call) {
    if (!failure_.empty()) return;
    departed_tick_ = ticks_;
    departed_call_ = call;
    departure_ = what;
    failure_ = "out of step at tick " + std::to_string(ticks_) + ", device call " + std::to_string(call) + ": " + what +
               " (recorded by " + demo_.program + ")";
}

void Player::out_of_step(const std::string& what) { out_of_step(what, device::calls()); }

bool Player::in_step() {
    if (!failure_.empty() || cut_) return false;
    if (demo_.cut_short && !next() && device::calls() > demo_.end_call) {
        cut_ = true;
        return false;
    }
    const Event* e = next();
    if (e && e->call < device::calls())
        out_of_step("the recording " + expected() + ", which the replay went past without a wait or a key poll",
                    e->call);
    else if (!e && device::calls() > demo_.end_call)
        out_of_step("the game goes on past the recording's end at device call " + std::to_string(demo_.end_call));
    return failure_.empty();
}

std::uint64_t Player::elapsed_ms() const {
    if (held_) return clock_ms_;
    const auto real = std::chrono::steady_clock::now() - clock_at_;
    const auto real_ms = std::uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(real).count());
    return clock_ms_ + real_ms * unsigned(speed_) * 10 / unsigned(slower_);
}

void Player::set_clock(std::uint64_t ms) {
    clock_ms_ = ms;
    clock_at_ = std::chrono::steady_clock::now();
}

bool Player::paced() {
    if (pace_ != Pace::recorded || device::calls() < paced_from_) return false;
    if (!caught_up_) set_clock(last_ms_);
    caught_up_ = true;
    return true;
}

// In the recorded pace, `ms` of the recording in steps that watch the
// viewer's keys, each taking its share of real time at the speed; held, the
// replay waits without going on.
void Player::pass(unsigned ms, device::Input& input) {
    Watch watch(*this, input);
    if (!paced()) return screen_.wait(pace_ == Pace::flat_out ? ms : 0, watch);
    unsigned left = ms;
    do {
        if (held_) {
            screen_.wait(unsigned(kWatchMs), watch);
            continue;
        }
        const unsigned step = std::min<unsigned>(left, kWatchMs);
        screen_.wait(scale_.real_ms(step), watch);
        left -= step;
    } while ((left > 0 || held_) && !stopped_);
}

void Player::keep_pace(std::uint64_t ms, device::Input& input) {
    if (paced())
        while (!stopped_ && elapsed_ms() < ms) pass(unsigned(std::min(ms - elapsed_ms(), kWatchMs)), input);
}

void Player::deliver(device::Input& input) {
    // One call can hold several inputs, handed over in recorded order. A stop while keeping pace
    // leaves the event unconsumed, since the viewer's quit has already gone to the device.
    while (is_input(next()) && next()->call == device::calls()) {
        const Event& e = *next();
        keep_pace(e.ms, input);
        if (stopped_) return;
        ++next_;
        last_ms_ = e.ms;
        if (e.kind == Kind::key)
            input.key(std::uint8_t(e.value), e.scan);
        else if (e.kind == Kind::text)
            input.text(char32_t(e.value));
        else
            input.quit();
    }
}

// A recording's times count from the opening of its screen, the title's
// animation included: a replay paced from the start counts from there too.
bool Player::open(std::string& why) {
    const bool opened = Relay::open(why);
    if (opened && pace_ == Pace::recorded && paced_from_ == 0 && !caught_up_) {
        set_clock(0);
        caught_up_ = true;
    }
    return opened;
}

// An animation goes at the display's pace whatever the speed, as it went in
// the recording: the replay's clock counts it as it goes.
void Player::frame_paced(const std::uint8_t* pixels, std::span<const device::Rect> changed) {
    if (!animation_.animating()) animated_from_ = elapsed_ms();
    animation_.frame_begins(AnimationTime::Clock::now());
    Relay::frame_paced(pixels, changed);
    animation_.frame_shown(AnimationTime::Clock::now());
    const auto animated = std::chrono::duration_cast<std::chrono::milliseconds>(animation_.current());
    if (caught_up_ && !held_) set_clock(animated_from_ + std::uint64_t(animated.count()));
}

void Player::poll(device::Input& input) {
    Watch watch(*this, input);
    screen_.poll(watch);
    if (in_step())
        deliver(input);
    else
        input.quit();
}

void Player::wait(unsigned ms, device::Input& input) {
    animation_.ended();
    if (in_step()) {
        if (++ticks_ > kMaxDelays)
            out_of_step("the game goes on past the longest run a proof follows (" + std::to_string(kMaxDelays) +
                        " delays)");
        else if (!due(Kind::checkpoint)) {
            if (!demo_.sparse) out_of_step("the game begins a delay, the recording " + expected());
        } else if (next()->value != checkpoint()) {
            out_of_step("the screen differs from the recording");
        } else {
            ++next_;
        }
    }
    if (!failure_.empty() || cut_) return input.quit();
    pass(ms, input);
    deliver(input);
}

// A wait for input that the recording answers at a later call is the
// game's own polling; a second one at the same call would wait for ever.
// A recording that ends at this wait ends the run here, as input that has
// run out does.
bool Player::wait_input(device::Input& input) {
    animation_.ended();
    if (in_step() && !next() && device::calls() == demo_.end_call) {
        if (paced()) pass(kEndHoldMs, input);
        return false;
    }
    if (in_step() && !(is_input(next()) && next()->call == device::calls())) {
        if (idle_call_ == device::calls()) out_of_step("the game waits for a key, the recording " + expected());
        idle_call_ = device::calls();
    }
    if (!failure_.empty() || cut_) {
        input.quit();
        return true;
    }
    if (is_input(next())) keep_pace(next()->ms, input);
    deliver(input);
    return true;
}

std::int64_t Player::seconds() {
    if (in_step() && due(Kind::clock)) return std::int64_t(demo_.events[next_++].value);
    if (cut_) return 0;
    out_of_step("the game reads the clock, the recording " + expected());
    return 0;
}

std::string Player::verdict(int status) {
    // Reaching the end call is enough here, while in_step() needs it passed, because the run is
    // over.
    if (demo_.cut_short && !next() && device::calls() >= demo_.end_call) cut_ = true;
    if (stopped_ || cut_) return {};
    if (!failure_.empty() || !opened()) return failure_;
    if (next())
        out_of_step("the game ended, the recording " + expected());
    else if (device::calls() != demo_.end_call)
        out_of_step("the game ended, the recording at device call " + std::to_string(demo_.end_call));
    else if (status != demo_.status)
        out_of_step("the game ended with status " + std::to_string(status) + ", the recording with status " +
                    std::to_string(demo_.status));
    else if (frame_hash(device::pixels(), demo_.version) != demo_.final_hash)
        out_of_step("the final screen differs from the recording");
    return failure_;
}

}  // namespace demo
