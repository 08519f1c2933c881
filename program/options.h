// The program's command line: read before the device opens; the game never
// sees it.
#pragma once

#include "program/layer.h"

#include <span>
#include <string>

#include "platform/preferences/preferences.h"

namespace program {

// What the options ask of the window and the speaker: the player's
// preferences, which the settings file holds too.
using Options = prefs::Preferences;

// What the options ask of demos; at most one of the files is given.
struct DemoOptions {
    std::string record;         // play, and record the game in this file
    bool force = false;         // let `record` replace an existing file
    std::string playdemo;       // replay this demo in the window
    std::string timedemo;       // replay this demo flat out without a window, and report
    std::string verify;         // replay this demo flat out and tell its verdict
    bool json = false;          // tell it as one JSON object
    bool scores = false;        // print the best ten
    int watch = 0;              // replay the best ten's entry of this rank
    bool record_scores = true;  // keep every game as a candidate for the best ten
};

enum class Action { play, help, version, fail };

struct Command {
    Action action = Action::play;
    Options options;
    DemoOptions demo;
    std::string error;  // for Action::fail: what was wrong, naming the option
};

// One option, as the command line reads it and as people read of it: its
// names, its value's name (nullptr when it takes none), what it does in a few
// words and whole sentences more for the manual page and the README. `apply`
// returns what is wrong with the value, or nothing.
struct Option {
    const char* name;
    char letter;
    const char* value;
    const char* help;
    std::string (*apply)(Command& command, const char* value);
    const char* more = nullptr;
};

// Every option, in the order --help lists them.
std::span<const Option> options();

// Reads the arguments after argv[0] onto `start` (the settings kept from
// the last run); the first error ends the reading.
Command parse_command_line(int argc, char* const argv[], const Options& start = {});

// The line printed after a command-line error.
inline constexpr char kUsageHint[] = "Try 'tarvune --help' for more information.";

}  // namespace program
