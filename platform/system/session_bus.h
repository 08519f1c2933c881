// The desktop's session bus, where SDL finds the screensaver and the input
// methods.
#pragma once

#include <functional>

#include "platform/backend_layer.h"

namespace sdl {

// Runs `start`, which connects SDL to the session bus, so that where no
// session bus runs none is launched for it: a bus of this process's own
// holds no screensaver and no input method. A bus that runs is used as
// before, and the environment is as it was once `start` returns.
void without_bus_launch(const std::function<void()>& start);

}  // namespace sdl
