// A demo's verdict for whoever checks it (a board of scores, a script):
// one replay, told as one JSON object or one line, with an exit status.
#pragma once

#include "program/layer.h"

#include <optional>
#include <string>

#include "platform/demo/demo.h"
#include "program/scores/replay.h"

namespace scores {

enum class Outcome {
    verified,     // replayed to its end, every checkpoint and its final screen
    out_of_step,  // the replay left the recording
    cut_short,    // replayed in step as far as it goes, but it has no end to check
    unreadable,   // no demo: not one, damaged, of an unknown version
};

struct Verdict {
    Outcome outcome = Outcome::unreadable;
    std::string why;  // for out_of_step and unreadable, the message
    std::optional<demo::Demo> demo;
    Replay run;  // when there is a demo
};

// Replays `demo` (nullopt: it could not be read, `error` saying why).
Verdict verify(std::optional<demo::Demo> demo, const std::string& error);

// The exit status of a verdict: 0 verified, 3 out of step, 2 for a demo
// cut short or unreadable.
int status_of(const Verdict& verdict);

// The verdict as one JSON object on one line: the format's version, the
// program that recorded it, the last game's ticks, lives and points, the
// final screen's hash, the games it holds, the verdict and where it went
// out of step.
std::string json(const Verdict& verdict);

// The verdict in a few words for people: "verified: 2 games, the last 25 points in 5682 ticks".
std::string summary(const Verdict& verdict);

}  // namespace scores
