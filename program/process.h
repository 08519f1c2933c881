// The process around the game: what must hold before any library runs.
#pragma once

#include "program/layer.h"

namespace program {

// Descriptors 0 to 2 open (on /dev/null where they were closed), so that no
// file or connection opened later takes one of their places; SIGPIPE
// ignored, so that text for a pipe nobody reads is lost instead of ending
// the game; SIGHUP (the terminal went away) taken as SIGTERM, a request to
// quit. Signals ignored by whoever started the game stay ignored.
void prepare_process();

// Whether there is the memory to start at all. With less, not even the
// exception that reports a failed allocation could be made, and the C++
// runtime would abort.
bool memory_to_start();

}  // namespace program
