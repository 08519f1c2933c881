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
// POSIX: a descriptor that turns readable as such a signal comes, for a
// sleep to watch beside its own: SDL acts on the signal only at its next
// pump, which a sleep that began after it would otherwise never reach. -1
// before the watch starts.
int quit_signal_fd();
// Empties that descriptor once the sleep woke for it.
void take_quit_signal();

}  // namespace sdl
