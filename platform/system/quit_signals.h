// Quit signals where SDL alone cannot act on them.
#pragma once

#include "platform/backend_layer.h"

namespace sdl {

// SDL turns SIGINT and SIGTERM into a quit that the game sees at its next
// wait; while SDL itself waits on a display that never answers, none comes.
// Called once SDL's handlers are in place: each such signal then also
// starts a watch, and a process still running some seconds later ends
// with status 1 and a line saying why.
void watch_quit_signals();

}  // namespace sdl
