// The game from its very start: what every run of it goes through.
#pragma once

#include "host/layer.h"

#include "platform/backend.h"

namespace host {

// Runs the game on `backend` from a fresh game state and a fresh device, and
// returns its exit status as device::run does.
int play(device::Backend& backend);

}  // namespace host
