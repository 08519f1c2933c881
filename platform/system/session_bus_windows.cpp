#include "platform/system/session_bus.h"

namespace sdl {

// Windows has no session bus to launch.
void without_bus_launch(const std::function<void()>& start) { start(); }

}  // namespace sdl
