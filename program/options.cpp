#include "program/options.h"

#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace program {

namespace {

constexpr int kMaxScale = 1000;

// One option: its names, its value's name in the help (nullptr when it takes
// none), its help line, and what it does. `apply` returns what is wrong with
// the value, or nothing.
struct Entry {
    const char* name;
    char letter;
    const char* value;
    const char* help;
    std::string (*apply)(Command& command, const char* value);
};

// A whole number from `low` to `high` into `out`, or what was expected.
std::string read_whole(const char* value, long low, long high, int& out) {
    errno = 0;
    char* end;
    const long n = std::strtol(value, &end, 10);
    if (end == value || *end != '\0' || errno != 0 || n < low || n > high)
        return "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    out = int(n);
    return {};
}

std::string read_file(std::string& file, const char* value) {
    if (*value == '\0') return "a file name";
    file = value;
    return {};
}

std::string read_scale(Command& command, const char* value) {
    return read_whole(value, 1, kMaxScale, command.options.scale);
}

std::string read_volume(Command& command, const char* value) {
    return read_whole(value, 0, 100, command.options.volume);
}

const Entry kEntries[] = {
    {"help", 'h', nullptr, "show this help and end",
     [](Command& c, const char*) { return c.action = Action::help, std::string(); }},
    {"version", 0, nullptr, "show the version and end",
     [](Command& c, const char*) { return c.action = Action::version, std::string(); }},
    {"fullscreen", 0, nullptr, "start in full screen",
     [](Command& c, const char*) { return c.options.fullscreen = true, std::string(); }},
    {"window", 0, nullptr, "start in a window (the default)",
     [](Command& c, const char*) { return c.options.fullscreen = false, std::string(); }},
    {"scale", 0, "N", "window of N times 640x480 (default: the largest that fits)", read_scale},
    {"stretch", 0, nullptr, "fill the height at 4:3 rather than a whole scale (Ctrl+F switches)",
     [](Command& c, const char*) { return c.options.stretch = true, std::string(); }},
    {"mute", 0, nullptr, "no sound (Ctrl+M turns it on)",
     [](Command& c, const char*) { return c.options.mute = true, std::string(); }},
    {"volume", 0, "N", "speaker loudness from 0 to 100 (default 100, about -12 dBFS)", read_volume},
    {"no-focus-pause", 0, nullptr, "play on when the window loses the focus",
     [](Command& c, const char*) { return c.options.focus_pause = false, std::string(); }},
    {"record", 0, "FILE", "record the game as a demo in FILE",
     [](Command& c, const char* v) { return read_file(c.demo.record, v); }},
    {"force", 0, nullptr, "let --record replace an existing FILE",
     [](Command& c, const char*) { return c.demo.force = true, std::string(); }},
    {"playdemo", 0, "FILE", "replay FILE in the window (ESC stops it)",
     [](Command& c, const char* v) { return read_file(c.demo.playdemo, v); }},
    {"timedemo", 0, "FILE", "replay FILE flat out, no window, and print its figures",
     [](Command& c, const char* v) { return read_file(c.demo.timedemo, v); }},
    {"scores", 0, nullptr, "print the best ten, each replayed to check it, and end",
     [](Command& c, const char*) { return c.demo.scores = true, std::string(); }},
    {"watch", 0, "N", "replay the best ten's game N in the window (ESC stops it)",
     [](Command& c, const char* v) { return read_whole(v, 1, 10, c.demo.watch); }},
    {"no-record-scores", 0, nullptr, "keep no game of this run for the best ten",
     [](Command& c, const char*) { return c.demo.record_scores = false, std::string(); }},
};

const char kKeys[] =
    "Keys:\n"
    "  any key     leave the title, start a life\n"
    "  arrows      steer the figure (it keeps going until you turn it)\n"
    "  + / -       faster / slower play\n"
    "  Space       next life, after a life has ended\n"
    "  Y / N       play again, or quit, at the end of a game\n"
    "  ESC         quit, during a life\n"
    "  Alt+Enter   full screen, and back to the window\n"
    "  Ctrl+F      stretch the picture to the height, or back to sharp pixels\n"
    "  Pause       pause (so does losing the focus); any other key goes on\n"
    "  F12         save a screenshot (also PrintScreen) in $XDG_PICTURES_DIR,\n"
    "              else ~/Pictures, else the current folder\n"
    "  Ctrl+M      sound off and on\n"
    "Other keys give the game what a PC keyboard gives, with Shift, Ctrl and left\n"
    "Alt too; right Alt is left to the keyboard layout (AltGr).\n"
    "Closing the window quits at any time.\n"
    "A game controller steers with the D-pad or the left stick; A and Start are\n"
    "Space, Y and B answer Y and N, the shoulders are - and +, Back is ESC.\n";

const char kEnvironment[] =
    "Environment:\n"
    "  SDL_VIDEODRIVER    video driver (default: x11, then wayland)\n"
    "  SDL_AUDIODRIVER    audio driver (for instance pulseaudio, alsa, dummy)\n"
    "  SDL_RENDER_DRIVER  renderer (software, opengl, ...); unset, the game picks\n"
    "  XDG_PICTURES_DIR   where screenshots go\n"
    "  XDG_DATA_HOME      the best ten and their demos are in $XDG_DATA_HOME/tarvune,\n"
    "                     else ~/.local/share/tarvune\n";

const char kExitStatus[] =
    "Exit status: 0 after N at the prompt, ESC or closing the window; 1 when the\n"
    "game cannot start or memory runs out; 2 for a bad command line or demo file;\n"
    "3 when a replay leaves its recording.\n";

// getopt_long reports an option by this code: its letter, or a code past
// every letter for one without.
int code_of(const Entry& e) { return e.letter ? e.letter : 256 + int(&e - kEntries); }

const Entry* entry_of(int code) {
    for (const Entry& e : kEntries)
        if (code_of(e) == code) return &e;
    return nullptr;
}

std::string quoted(const std::string& word) { return "'" + word + "'"; }

// How the option of `code` was written in `word`: --name (without a value),
// or -x.
std::string typed(const char* word, int code) {
    if (std::strncmp(word, "--", 2) == 0) return std::string(word).substr(0, std::string(word).find('='));
    return std::string("-") + char(code);
}

// What getopt_long refused in `word`: an unknown option, or a value given to
// one that takes none.
std::string refused(const char* word) {
    if (optopt && entry_of(optopt)) return "option " + quoted(typed(word, optopt)) + " takes no value";
    return "unknown option " + quoted(optopt ? typed(word, optopt) : word);
}

std::vector<option> long_options() {
    std::vector<option> options;
    for (const Entry& e : kEntries)
        options.push_back({e.name, e.value ? required_argument : no_argument, nullptr, code_of(e)});
    options.push_back({});
    return options;
}

// ":" first, so that a missing value is told apart from an unknown option.
std::string short_options() {
    std::string letters = ":";
    for (const Entry& e : kEntries)
        if (e.letter) letters += std::string(1, e.letter) + (e.value ? ":" : "");
    return letters;
}

Command failure(std::string error) {
    Command command;
    command.action = Action::fail;
    command.error = std::move(error);
    return command;
}

}  // namespace

Command parse_command_line(int argc, char* const argv[]) {
    const std::vector<option> options = long_options();
    const std::string letters = short_options();
    Command command;
    opterr = 0;
    optind = 0;  // a fresh scan, for every call
    for (int code; (code = getopt_long(argc, argv, letters.c_str(), options.data(), nullptr)) != -1;) {
        if (code == '?') return failure(refused(argv[optind - 1]));
        if (code == ':') return failure("option " + quoted(typed(argv[optind - 1], optopt)) + " needs a value");
        const Entry& e = *entry_of(code);
        const std::string wrong = e.apply(command, optarg);
        if (!wrong.empty()) return failure("bad value " + quoted(optarg) + " for --" + e.name + ": expected " + wrong);
    }
    if (optind < argc) return failure("unexpected argument " + quoted(argv[optind]));
    const DemoOptions& demo = command.demo;
    if (!demo.record.empty() + !demo.playdemo.empty() + !demo.timedemo.empty() + demo.scores + (demo.watch > 0) > 1)
        return failure("--record, --playdemo, --timedemo, --scores and --watch go one at a time");
    return command;
}

std::string help_text() {
    std::string text =
        "Usage: tarvune [OPTION]...\n"
        "Tarvune I: steer the figure to the gift and keep clear of the balls.\n"
        "\n"
        "Options:\n";
    for (const Entry& e : kEntries) {
        std::string names = e.letter ? std::string("-") + e.letter + ", " : "    ";
        names += std::string("--") + e.name + (e.value ? std::string(" ") + e.value : "");
        names.resize(std::max<std::size_t>(names.size() + 2, 21), ' ');
        text += "  " + names + e.help + "\n";
    }
    return text + "\n" + kKeys + "\n" + kEnvironment + "\n" + kExitStatus;
}

}  // namespace program
