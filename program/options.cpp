/*
 * Turns the program's arguments into a Command, driven by one table whose rows hold both the words
 * people read and the function that stores an option's value. parse_command_line builds
 * getopt_long's long and short lists from that table, maps each code that comes back to its row,
 * and calls the row's apply on the Command being filled. The first error comes back as a new
 * Command with Action::fail, and what was read before it is dropped. getopt_long keeps its place
 * in globals, so two calls must not run at the same time.
 */
#include "program/options.h"

#include <getopt.h>

#include <cstring>
#include <vector>

namespace program {

namespace {

// Starts at 1 because DemoOptions::watch uses 0 for an option not given, which the one-at-a-time
// check tests with watch > 0.
constexpr prefs::Range kRanks{1, 10};  // of the best ten

// Returns the words that follow "expected" in the error message, or an empty string when the value
// is taken. An empty name is refused because an empty string in DemoOptions means the option was
// not given: --record= would otherwise pass unnoticed as ordinary play.
std::string read_file(std::string& file, const char* value) {
    if (*value == '\0') return "a file name";
    file = value;
    return {};
}

std::string read_scale(Command& command, const char* value) {
    return prefs::read_whole(value, prefs::kScales, command.options.scale);
}

std::string read_volume(Command& command, const char* value) {
    return prefs::read_whole(value, prefs::kVolumes, command.options.volume);
}

// apply is a plain function pointer, so the lambdas capture nothing; the comma in their return
// stores the setting, then yields an empty string, which means no error. Options are applied in
// the order typed, so of two that undo each other the last wins: --mute --sound ends with mute
// false. No row may take ':' or '?' as its letter, since getopt_long returns those for errors.
const Option kOptions[] = {
    {"help", 'h', nullptr, "show the options, keys, environment and exit statuses, and end",
     [](Command& c, const char*) { return c.action = Action::help, std::string(); }},
    {"version", 0, nullptr, "show the version and end",
     [](Command& c, const char*) { return c.action = Action::version, std::string(); }},
    {"fullscreen", 0, nullptr, "start in full screen",
     [](Command& c, const char*) { return c.options.fullscreen = true, std::string(); }},
    {"window", 0, nullptr, "start in a window (the default)",
     [](Command& c, const char*) { return c.options.fullscreen = false, std::string(); }},
    {"scale", 0, "N", "a window of N times 640x480 (default: the largest that fits)", read_scale,
     "N goes from 1 to 1000; a scale too large for the desktop is said so on standard error, and the largest that "
     "fits is taken."},
    {"stretch", 0, nullptr, "fill the screen at 4:3, never a whole scale (Ctrl+F switches)",
     [](Command& c, const char*) { return c.options.look = prefs::Look::fill, std::string(); },
     "The picture is scaled up by a whole factor, then smoothed to the exact size: edges stay sharp, every game "
     "pixel's centre keeps its colour and no column is wider than another. Without it or --whole-scale, a whole "
     "scale is shown where it is 2 or more and fills at least 85 % of what 4:3 can, and the fill elsewhere."},
    {"whole-scale", 0, nullptr, "only whole multiples of 640x480, every pixel a square block (Ctrl+F switches)",
     [](Command& c, const char*) { return c.options.look = prefs::Look::whole, std::string(); }},
    {"mute", 0, nullptr, "no sound (Ctrl+M turns it on)",
     [](Command& c, const char*) { return c.options.mute = true, std::string(); },
     "The audio device is not opened until then."},
    {"sound", 0, nullptr, "sound on, even when it was off at the end of the last run",
     [](Command& c, const char*) { return c.options.mute = false, std::string(); }},
    {"volume", 0, "N", "the speaker's loudness from 0 to 100 (default 100, about -12 dBFS)", read_volume,
     "50 is half the amplitude."},
    {"no-focus-pause", 0, nullptr, "play on when the window loses the focus",
     [](Command& c, const char*) { return c.options.focus_pause = false, std::string(); }},
    {"captions", 0, nullptr, "show the speaker's tones as words: [speed limit], [lives refilled]",
     [](Command& c, const char*) { return c.options.captions = true, std::string(); },
     "[speed limit] is the tone of + or - at the fastest or slowest pace, [lives refilled] the three long tones of "
     "every fifteenth point. They are shown in the window's message box and title bar, never in the game's "
     "picture, a screenshot or a demo. The settings file keeps them on with captions = yes (and bounce_captions = "
     "yes)."},
    {"bounce-captions", 0, nullptr, "show the balls' bounce click as [bounce] too (implies --captions)",
     [](Command& c, const char*) { return c.options.captions = c.options.bounce_captions = true, std::string(); }},
    {"no-captions", 0, nullptr, "show no captions, even when they were on in the last run",
     [](Command& c, const char*) { return c.options.captions = c.options.bounce_captions = false, std::string(); }},
    {"switches", 0, nullptr, "play with one or two switches: Space turns clockwise, held or Enter counter-clockwise",
     [](Command& c, const char*) { return c.options.switches = true, std::string(); },
     "The figure keeps going on its own, so quarter turns steer it. A brief press of Space turns it clockwise as "
     "Space is let go; Space held for the long press (--long-press) turns it counter-clockwise as soon as the hold "
     "is long enough, and letting go then adds nothing. Enter turns counter-clockwise at once. At the title and "
     "after a life a press of either switch is Space; at the play-again question a brief press of Space is Y, and "
     "Space held or Enter is N. Any key or mouse button the settings file's [keys] map to space or enter is a "
     "switch too; the other keys work as ever."},
    {"no-switches", 0, nullptr, "steer with the arrows, even when switches were on in the settings file",
     [](Command& c, const char*) { return c.options.switches = false, std::string(); }},
    {"long-press", 0, "MS", "with --switches, how long Space is held to turn counter-clockwise (default 500)",
     [](Command& c, const char* v) { return prefs::read_whole(v, prefs::kLongPresses, c.options.long_press); },
     "MS goes from 200 to 5000 milliseconds; the settings file keeps it as long_press."},
    {"assisted", 0, "X", "play X times slower: 1.5, 2 or 3 (1 for the game's own pace)",
     [](Command& c, const char* v) { return prefs::read_assist(v, c.options.assist); },
     "Every wait of the game takes X times its time, tones included, so the game plays exactly as it would, only "
     "slower. Its games enter the best ten marked \"assisted\", and their demos replay at the game's own pace; "
     "--playdemo and --watch replay X times slower too."},
    {"record", 0, "FILE", "play, and record the game as a demo in FILE",
     [](Command& c, const char* v) { return read_file(c.demo.record, v); },
     "The demo is written as the game goes, from the moment the window opens, and ended when the game ends (by N, "
     "ESC, the window closed or SIGTERM). A game stopped short (the process killed, the display lost) leaves a demo "
     "cut short, which replays up to its last record. An existing FILE is kept."},
    {"force", 0, nullptr, "let --record replace an existing FILE, when it is a regular file",
     [](Command& c, const char*) { return c.demo.force = true, std::string(); }},
    {"playdemo", 0, "FILE", "replay the demo in FILE in the window at its recorded pace",
     [](Command& c, const char* v) { return read_file(c.demo.playdemo, v); },
     "The title bar says what is replayed. + plays it faster (x2, x4, x8), - slower again, Space pauses it and "
     "goes on; the game is replayed the same, only sooner. Other keys are ignored; ESC or closing the window stops "
     "it."},
    {"timedemo", 0, "FILE", "replay the demo in FILE with no window, flat out, and print its figures",
     [](Command& c, const char* v) { return read_file(c.demo.timedemo, v); },
     "The figures: its last game's ticks (as the best ten counts them), lives and points, the final screen's hash "
     "and the replay's ticks per second."},
    {"verify", 0, "FILE", "replay the demo in FILE with no window and tell whether it proves its game",
     [](Command& c, const char* v) { return read_file(c.demo.verify, v); },
     "Verified means it replays to its end, in step at every checkpoint and on its final screen: the line says how "
     "many games it holds and the last one's points and ticks. A demo cut short proves nothing. A replay proves "
     "that these inputs give that score, not that a person played them in real time (docs/demo-format.md)."},
    {"json", 0, nullptr, "with --verify, tell the verdict as one JSON object on standard output",
     [](Command& c, const char*) { return c.demo.json = true, std::string(); },
     "Its fields: verdict (verified, out-of-step, cut-short or unreadable), status, version, program, ticks, "
     "lives, points, final_hash, delays, games (the points and ticks of each), out_of_step (its tick, device call "
     "and what happened, or null) and, for an unreadable file, error."},
    {"scores", 0, nullptr, "print the best ten, each replayed to check it, and end",
     [](Command& c, const char*) { return c.demo.scores = true, std::string(); },
     "Each line gives the rank, points, ticks, date, and whether the entry is verified or why not. Every entry is "
     "replayed from its demo first; one that does not end its game with its points, ticks and final screen is "
     "listed without a rank."},
    {"watch", 0, "N", "replay the best ten's game N in the window, as --playdemo does",
     [](Command& c, const char* v) { return prefs::read_whole(v, kRanks, c.demo.watch); },
     "N goes from 1 to 10; the games of its run before it go by flat out. The keys are --playdemo's."},
    {"no-record-scores", 0, nullptr, "keep no game of this run for the best ten",
     [](Command& c, const char*) { return c.demo.record_scores = false, std::string(); },
     "Without it every game is recorded as it is played, and one that enters the best ten is kept with its demo "
     "when the run ends; the window says so when the game ends (\"Best 3 of 10: 25 points\"). A game of no point "
     "never enters."},
};

// getopt_long reports an option by this code: its letter, or a code past
// every letter for one without.
int code_of(const Option& e) { return e.letter ? e.letter : 256 + int(&e - kOptions); }

// The way back from code_of: 'h' finds help, and 257 (256 + row 1) finds version. A code no row
// has gives nullptr, by which refused tells an unknown letter from a known option.
const Option* entry_of(int code) {
    for (const Option& e : kOptions)
        if (code_of(e) == code) return &e;
    return nullptr;
}

std::string quoted(const std::string& word) { return "'" + word + "'"; }

// How the option of `code` was written in `word`: --name (without a value),
// or -x.
std::string typed(const char* word, int code) {
    if (std::strncmp(word, "--", 2) == 0) return std::string(word).substr(0, std::string(word).find('='));
    // One word may hold several letters, so the letter comes from the code: for -hx with x
    // unknown, this gives -x.
    return std::string("-") + char(code);
}

// What getopt_long refused in `word`: an unknown option, or a value given to
// one that takes none.
std::string refused(const char* word) {
    // optopt holds the code of a known option that was given a value (--mute=1), the letter of an
    // unknown one (-x), or 0 for an unknown long name; in the last case the next line has nothing
    // but the word itself to quote.
    if (optopt && entry_of(optopt)) return "option " + quoted(typed(word, optopt)) + " takes no value";
    return "unknown option " + quoted(optopt ? typed(word, optopt) : word);
}

std::vector<option> long_options() {
    std::vector<option> options;
    for (const Option& e : kOptions)
        options.push_back({e.name, e.value ? required_argument : no_argument, nullptr, code_of(e)});
    // getopt_long finds the end of the list by an all-zero entry; without it, it would read past
    // the vector.
    options.push_back({});
    return options;
}

// ":" first, so that a missing value is told apart from an unknown option.
std::string short_options() {
    std::string letters = ":";
    // With this table the result is ":h"; a row with letter 's' and a value would add "s:".
    for (const Option& e : kOptions)
        if (e.letter) letters += std::string(1, e.letter) + (e.value ? ":" : "");
    return letters;
}

// The Command is a new one, so its options are the defaults, not those of the last run; a caller
// has to look at action before using the rest.
Command failure(std::string error) {
    Command command;
    command.action = Action::fail;
    command.error = std::move(error);
    return command;
}

}  // namespace

std::span<const Option> options() { return kOptions; }

Command parse_command_line(int argc, char* const argv[], const Options& start) {
    const std::vector<option> options = long_options();
    const std::string letters = short_options();
    Command command;
    command.options = start;
    opterr = 0;
    // With glibc, 0 rather than 1 also resets its hidden state, such as a place inside -xh left by
    // an earlier call that ended on an error.
    optind = 0;  // a fresh scan, for every call
    for (int code; (code = getopt_long(argc, argv, letters.c_str(), options.data(), nullptr)) != -1;) {
        if (code == '?') return failure(refused(argv[optind - 1]));
        // BSD's getopt_long (mingw's too) tells of a value given to an option
        // that takes none as of a value missing.
        const Option* given = code == ':' ? entry_of(optopt) : nullptr;
        // For --mute=1 such a getopt_long returns ':' with mute's code in optopt; mute's row has
        // no value name, so the user reads "takes no value" here too.
        if (given && !given->value) return failure(refused(argv[optind - 1]));
        if (code == ':') return failure("option " + quoted(typed(argv[optind - 1], optopt)) + " needs a value");
        // Codes other than '?' and ':' come from the two lists built from kOptions, so entry_of
        // finds a row and the pointer is not null.
        const Option& e = *entry_of(code);
        // optarg is null for an option without a value. The rows without one ignore it and return
        // an empty string, and must go on doing so: the message below would otherwise build a
        // string from that null pointer.
        const std::string wrong = e.apply(command, optarg);
        // --record= ends as "bad value '' for --record: expected a file name". The row's name is
        // used, so an abbreviated option is shown in full.
        if (!wrong.empty()) return failure("bad value " + quoted(optarg) + " for --" + e.name + ": expected " + wrong);
    }
    // Words that belong to no option are left from optind on once the scan ends, and the program
    // takes none. An error in an option is told before this one.
    if (optind < argc) return failure("unexpected argument " + quoted(argv[optind]));
    const DemoOptions& demo = command.demo;
    // Each term is 0 or 1, so the sum counts the modes chosen: --scores --watch 3 makes 2 and
    // fails, while 0 is ordinary play. The same option given twice counts once, its last value
    // standing. --force and --no-record-scores choose no mode and stay out of the count.
    if (!demo.record.empty() + !demo.playdemo.empty() + !demo.timedemo.empty() + !demo.verify.empty() + demo.scores +
            (demo.watch > 0) >
        1)
        return failure("--record, --playdemo, --timedemo, --verify, --scores and --watch go one at a time");
    if (demo.json && demo.verify.empty()) return failure("--json goes with --verify");
    return command;
}

}  // namespace program
