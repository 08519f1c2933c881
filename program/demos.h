// Recording a game as a demo, and playing one back, for the command line.
#pragma once

#if !defined(TARVUNE_LAYER_PROGRAM) && !defined(TARVUNE_LAYER_TEST)
#error "program/ is the executable's own"
#endif

#include <string>

#include "platform/backend.h"

namespace program {

// Exit statuses of a replay besides the game's own.
constexpr int kBadDemo = 2;
constexpr int kOutOfStep = 3;

// Plays the game on `screen` and saves it to `path` once it ends; an
// existing file is kept unless `force`.
int record(device::Backend& screen, const std::string& path, bool force);
// Replays the demo at `path` on `screen` at its recorded pace; ESC or
// closing the window stops it.
int playdemo(device::Backend& screen, const std::string& path);
// Replays the demo at `path` on the headless screen as fast as it goes and
// prints its ticks, lives, points, final screen hash and ticks per second.
int timedemo(const std::string& path);

}  // namespace program
