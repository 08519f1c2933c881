/*
 * Plays one run at a time on the stepper, either a recorded game or a watched demo, and turns the
 * recorded one into save states and back. The game plays against the recorder, which is built over
 * the resume layer, itself built with the stepper and the screen. A new run, a watch or a load
 * first stops the run in progress, because its function uses the objects about to be replaced.
 */
#include "program/libretro/session.h"

#include <utility>

#include "host/play.h"
#include "platform/demo/player.h"
#include "platform/demo/unseen.h"

namespace libretro {

// Members are built in the order of their declaration, screen_ before stepper_, so the clock
// callback reaches stepper_ through this and must not be called until both exist.
Session::Session(std::string scores_folder)
    : folder_(std::move(scores_folder)),
      screen_([this] { return stepper_.now_us(); }),
      stepper_(screen_, kFramesPerSecond) {}

Session::~Session() { end(); }

void Session::tell(const std::string& message) {
    if (resume_ && resume_->catching_up()) return;  // told when it was played
    std::lock_guard lock(messages_mutex_);
    messages_.push_back(message);
}

std::deque<std::string> Session::take_messages() {
    std::lock_guard lock(messages_mutex_);
    // The whole queue is taken under one lock, so a message told meanwhile waits for the next
    // call.
    return std::exchange(messages_, {});
}

void Session::stop(bool keep) {
    // The run must have stopped before anything is freed, since its function uses the recorder and
    // the keeper. The recorder then goes before the resume layer it was built on.
    stepper_.stop();
    if (keeper_ && keep)
        for (const std::string& problem : keeper_->save()) tell(problem);
    keeper_.reset();
    recorder_.reset();
    resume_.reset();
}

void Session::run(const State* state, std::int64_t start_seconds) {
    screen_.set_pending({});
    screen_.speaker().restart(0);
    // The resume layer gets a pointer into the state, which is why load() moves the state into
    // resumed_ before calling this.
    resume_ = std::make_unique<Resume>(state ? &state->demo : nullptr, state ? state->moment : host::Stepper::Moment{},
                                       stepper_, screen_);
    recorder_ = std::make_unique<demo::Recorder>(*resume_, "tarvune " TARVUNE_VERSION " libretro", nullptr, false);
    recorder_->stamp_with([this] { return resume_->now_ms(); });
    if (folder_.empty()) return stepper_.start([this] { return host::play(*recorder_); }, start_seconds);
    store_ = std::make_unique<scores::Folder>(folder_);
    keeper_ = std::make_unique<scores::Keeper>(*store_);
    stepper_.start(
        [this] { return scores::keep_games(*recorder_, *keeper_, [this](const std::string& m) { tell(m); }); },
        start_seconds);
}

void Session::begin(std::int64_t start_seconds) {
    end();
    run(nullptr, start_seconds);
}

void Session::watch(demo::Demo demo) {
    end();
    watched_ = std::move(demo);
    verdict_.clear();
    screen_.speaker().restart(0);
    stepper_.start(
        [this] {
            demo::Player player(*watched_, stepper_, demo::Player::Pace::flat_out);
            const int status = host::play(player);
            verdict_ = player.verdict(status);
            return status;
        },
        0);
}

void Session::end() {
    stop(true);
    watched_.reset();
    resumed_.reset();
}

std::string Session::save(std::string& why) {
    if (!recorder_) {
        why = watched_ ? "a demo being watched has no save states" : "no game is running";
        return {};
    }
    const State state{stepper_.moment(), stepper_.start_seconds(), buttons, screen_.pending(), recorder_->finish(0)};
    std::string bytes = write_state(state);
    if (bytes.empty()) why = "this run is too long for a save state";
    return bytes;
}

// The run in progress is saved first, to go back to should the state not
// replay to its moment.
bool Session::load(std::string_view bytes, std::string& why) {
    auto state = read_state(bytes, why);
    if (!state) return false;
    std::string own_why;
    // Taken before stop(), which frees the recorder that save() reads.
    const std::string own = save(own_why);
    stop(false);
    watched_.reset();
    resumed_ = std::move(state);
    run(&*resumed_, resumed_->start_seconds);
    // A run that has ended or is still catching up did not reach the saved moment. Pending keys
    // are put back only here, as run() clears them.
    if (stepper_.running() && !resume_->catching_up()) {
        buttons = resumed_->buttons;
        screen_.set_pending(resumed_->pending);
        return true;
    }
    // Read before stop(), which frees resume_.
    why = resume_->failure().empty() ? "the save state does not replay to its moment" : resume_->failure();
    stop(false);
    resumed_ = own.empty() ? std::nullopt : read_state(own, own_why);
    run(resumed_ ? &*resumed_ : nullptr, resumed_ ? resumed_->start_seconds : stepper_.start_seconds());
    if (resumed_) {
        buttons = resumed_->buttons;
        screen_.set_pending(resumed_->pending);
    }
    return false;
}

std::string verify(const demo::Demo& demo) {
    demo::Unseen unseen;
    demo::Player player(demo, unseen, demo::Player::Pace::flat_out);
    const int status = host::play(player);
    return player.verdict(status);
}

}  // namespace libretro
