// The process around the game: what must hold before any library runs.
#pragma once

#include "program/layer.h"

#include <string>
#include <vector>

namespace program {

// On POSIX systems: descriptors 0 to 2 open (on /dev/null where they were
// closed), so that no file or connection opened later takes one of their
// places; SIGPIPE ignored, so that text for a pipe nobody reads is lost
// instead of ending the game; SIGHUP (the terminal went away) taken as
// SIGTERM, a request to quit. Signals ignored by whoever started the game
// stay ignored. On Windows: messages to the console of whoever started the
// game, if any; Ctrl+C, Ctrl+Break and closing that console taken as SIGTERM.
void prepare_process();

// Where the device looks for the fonts after the current folder: on POSIX
// systems where Debian's packages put them, on Windows the program's own
// folder, where the game is unpacked.
void locate_fonts();
// What to tell a player whose 8x8 font `file` is missing.
std::string missing_font_hint(const std::string& file);

// The command line's words, in UTF-8 (on Windows read again from the wide
// command line, which holds every character of a file's name).
std::vector<std::string> command_line(int argc, char* argv[]);

// Whether there is the memory to start at all. With less, not even the
// exception that reports a failed allocation could be made, and the C++
// runtime would abort.
bool memory_to_start();

}  // namespace program
