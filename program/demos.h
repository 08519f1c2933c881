// Recording a game as a demo, and playing one back, for the command line.
#pragma once

#include "program/layer.h"

#include <functional>
#include <string>

#include "platform/backend.h"
#include "program/assist.h"
#include "program/lookout.h"

namespace program {

// Exit statuses of a replay besides the game's own.
constexpr int kBadDemo = 2;
constexpr int kOutOfStep = 3;

// How a run is played: recorded in a file, its games kept for the best ten, both or neither.
struct Play {
    std::string record;              // the demo file, saved once the run ends
    bool force = false;              // let it replace an existing file
    bool scores = true;              // every game a candidate for the best ten
    const Assist* assist = nullptr;  // the pace it is played at, when assisted
    std::function<void(const std::string&)> tell = [](const std::string&) {};  // a line shown to the player
};
// Plays the game on `screen` as `how` says.
int play(device::Backend& screen, const Play& how);
// Prints the best ten, every entry replayed.
int list_scores();
// Replays the demo of the best ten's entry `rank` on `screen` at its pace,
// telling `viewer` what it replays.
int watch(device::Backend& screen, int rank, const Viewer& viewer = {});
// Replays the demo at `path` on `screen` at its recorded pace or faster (with
// `what`, the replay of a game of the best ten: only its last game, the
// games before it going by flat out), telling `viewer` what it replays
// (`what`, else the file's name); ESC or closing the window stops it.
int playdemo(device::Backend& screen, const std::string& path, const Viewer& viewer = {}, const std::string& what = "");
// Replays the demo at `path` on a screen nobody sees as fast as it goes and
// prints its ticks, lives, points, final screen hash and ticks per second.
int timedemo(const std::string& path);
// Replays the demo at `path` on a screen nobody sees and tells its verdict
// (on standard output when verified, or as one JSON object with `as_json`;
// why not on standard error): 0 verified, kOutOfStep, kBadDemo for a demo
// cut short or unreadable.
int verify(const std::string& path, bool as_json);

}  // namespace program
