// One game in a libretro frontend: the run on the stepper, recorded for
// save states and the best ten, or a demo watched; a frame at a time.
#pragma once

#include "program/layer.h"

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "host/stepper.h"
#include "platform/demo/recorder.h"
#include "platform/libretro/screen.h"
#include "program/libretro/resume.h"
#include "program/libretro/state.h"
#include "program/scores/score_folder.h"
#include "program/scores/scores.h"

namespace libretro {

constexpr unsigned kFramesPerSecond = 60;

class Session {
public:
    // The best ten are kept in `scores_folder` (none when empty).
    explicit Session(std::string scores_folder);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // A new run from the title, its clock reading `start_seconds` at its start.
    void begin(std::int64_t start_seconds);
    // Watching `demo` in the game's own time; ESC stops it.
    void watch(demo::Demo demo);
    // The next frame; false once the run has ended.
    bool step() { return stepper_.step(); }
    // Ends the run as closing the window does; its games go to the best ten.
    void end();

    // The save state of the run as it stands, kStateSize bytes; empty with
    // why when there is none (a demo watched, a run too long).
    std::string save(std::string& why);
    // Goes on from the save state in `bytes`; false with why, the run going
    // on as it was.
    bool load(std::string_view bytes, std::string& why);

    Screen& screen() { return screen_; }
    const host::Stepper& stepper() const { return stepper_; }
    // The controller's buttons held, a bit each: what a save state keeps of the host.
    std::uint32_t buttons = 0;
    bool watching() const { return watched_.has_value(); }
    // After a watched demo's run: where it left the recording, or empty.
    const std::string& verdict() const { return verdict_; }
    // Lines for the player (a game's place in the best ten), taken.
    std::deque<std::string> take_messages();

private:
    // A run of the game: from `state`'s moment when given, from the title otherwise.
    void run(const State* state, std::int64_t start_seconds);
    // Stops the run; its games are offered to the best ten when `keep`.
    void stop(bool keep);
    void tell(const std::string& message);

    const std::string folder_;
    Screen screen_;
    host::Stepper stepper_;
    std::optional<State> resumed_;  // the state the run went on from
    std::unique_ptr<Resume> resume_;
    std::unique_ptr<demo::Recorder> recorder_;
    std::unique_ptr<scores::Folder> store_;
    std::unique_ptr<scores::Keeper> keeper_;
    std::optional<demo::Demo> watched_;
    std::string verdict_;
    std::mutex messages_mutex_;
    std::deque<std::string> messages_;
};

// Why `demo` does not replay to its end, or empty: what a demo given as
// content is checked for first.
std::string verify(const demo::Demo& demo);

}  // namespace libretro
