// Whether a Wayland compositor may be reached, asked before SDL tries one.
#pragma once

#include "platform/backend_layer.h"

namespace sdl {

// Wayland's client library complains on the terminal when it cannot even
// name a socket: true only where one can exist (a socket handed over, an
// absolute WAYLAND_DISPLAY, or the runtime directory it lives in).
bool wayland_reachable();

}  // namespace sdl
