#include "host/stepper.h"

#include <algorithm>

namespace host {

namespace {

// The game's stack, the same on every platform (musl's default of 128 KiB
// is too small): it needs about 125 KiB, 135 KiB under the sanitizers, half
// of it the ScreenHash that frame_hash keeps on its frame.
constexpr std::size_t kGameStack = std::size_t(1) << 20;

}  // namespace

Stepper::Stepper(device::Backend& screen, unsigned hz) : screen_(screen), hz_(hz ? hz : 60) {}

Stepper::~Stepper() { stop(); }

void Stepper::start(std::function<int()> run, std::int64_t start_seconds) {
    stop();
    start_seconds_ = start_seconds;
    now_us_ = since_us_ = frames_ = waiting_until_us_ = 0;
    stopping_ = false;
    running_ = true;
    status_ = 0;
    game_turn_ = true;
    game_.start(
        [this, run = std::move(run)] {
            const int status = run();
            std::lock_guard lock(mutex_);
            status_ = status;
            running_ = false;
            game_turn_ = false;
            turn_changed_.notify_all();
        },
        kGameStack);
    std::unique_lock lock(mutex_);
    turn_changed_.wait(lock, [this] { return !game_turn_; });
}

void Stepper::hand_over() {
    std::unique_lock lock(mutex_);
    game_turn_ = true;
    turn_changed_.notify_all();
    turn_changed_.wait(lock, [this] { return !game_turn_; });
}

// A wait that ends past this frame too needs no turn of the game's.
bool Stepper::step() {
    if (!running_) return false;
    ++frames_;
    if (waiting_until_us_ < frame_end_us()) hand_over();
    return running_;
}

void Stepper::stop() {
    if (!game_.joinable()) return;
    stopping_ = true;
    while (running_) hand_over();
    game_.join();
}

void Stepper::resume(const Moment& moment) {
    frames_ = moment.frames;
    now_us_ = moment.since_us;
}

bool Stepper::pause_until(std::uint64_t until_us) {
    waiting_until_us_ = until_us;
    while (until_us >= frame_end_us() && !stopping_) {
        std::unique_lock lock(mutex_);
        game_turn_ = false;
        turn_changed_.notify_all();
        turn_changed_.wait(lock, [this] { return game_turn_; });
    }
    if (stopping_) return false;
    now_us_ = until_us;
    return true;
}

void Stepper::frame(const std::uint8_t* pixels, std::span<const device::Rect> changed) {
    screen_.frame(pixels, changed);
}

// One animation frame a host frame: the next one begins with the next.
void Stepper::frame_paced(const std::uint8_t* pixels, std::span<const device::Rect> changed) {
    screen_.frame_paced(pixels, changed);
    since_us_ = now_us_;
    pause_until(std::max(now_us_, frame_end_us()));
}

void Stepper::poll(device::Input& input) {
    if (stopping_)
        input.quit();
    else
        screen_.poll(input);
}

void Stepper::wait(unsigned ms, device::Input& input) {
    since_us_ = now_us_;
    if (pause_until(now_us_ + std::uint64_t(ms) * 1000))
        screen_.poll(input);
    else
        input.quit();
}

// Input comes with a frame: the wait lasts to the end of this one.
bool Stepper::wait_input(device::Input& input) {
    since_us_ = now_us_;
    return pause_until(std::max(now_us_, frame_end_us())) && screen_.wait_input(input);
}

std::int64_t Stepper::seconds() { return start_seconds_ + std::int64_t(now_us_ / 1000000); }

}  // namespace host
