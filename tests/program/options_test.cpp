/*
 * Runs program::parse_command_line on ready-made argument lists and checks the Command that comes
 * back: its action, its error text, the play options and the demo requests. The lists go through
 * the parse helper, which builds the argv and can pass in the settings to start from. Accepted and
 * refused command lines are kept as tables of cases, so a new rule is usually one more row; the
 * refused rows fix the exact wording of each error. A separate test looks for the expected entries
 * in program::help_text.
 */
#include "program/options.h"
#include "program/manual.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using program::Action;
using program::Command;

// Takes the arguments without the program's name and builds what main would receive: {"--mute"}
// becomes argc 2 and argv {"tarvune", "--mute", nullptr}. `args` is a copy because argv needs
// writable characters. Without `start`, parsing begins from default Options.
Command parse(std::vector<std::string> args, const program::Options& start = {}) {
    // This has to come before the pointers are collected: inserting moves the strings and would
    // leave earlier pointers dangling.
    args.insert(args.begin(), "tarvune");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    // Ends argv as main's is ended; argc is taken from `args`, so it leaves this entry out.
    argv.push_back(nullptr);
    return program::parse_command_line(int(args.size()), argv.data(), start);
}

// One command line and what it must give. A scale of 0 means that no --scale was given, as the
// option itself takes only 1 to 1000.
struct Accepted {
    std::vector<std::string> args;
    Action action;
    bool fullscreen;
    int scale;
    bool mute;
};

TEST(Options, ReadsWhatItAccepts) {
    // Of --fullscreen and --window the later one wins, so both orders are listed. A value may
    // follow as the next argument or after an equals sign. "--sca" is long enough to mean --scale,
    // while "--sc" would fit --scores too and is among the refused cases below.
    const Accepted cases[] = {
        {{}, Action::play, false, 0, false},
        {{"--help"}, Action::help, false, 0, false},
        {{"-h"}, Action::help, false, 0, false},
        {{"--version"}, Action::version, false, 0, false},
        {{"--fullscreen"}, Action::play, true, 0, false},
        {{"--fullscreen", "--window"}, Action::play, false, 0, false},
        {{"--window", "--fullscreen"}, Action::play, true, 0, false},
        {{"--scale", "3"}, Action::play, false, 3, false},
        {{"--scale=2", "--mute"}, Action::play, false, 2, true},
        {{"--scale", "1000"}, Action::play, false, 1000, false},
        {{"--full", "--sca", "4"}, Action::play, true, 4, false},  // unambiguous abbreviations
        {{"--mute", "--scale", "2", "--fullscreen"}, Action::play, true, 2, true},
    };
    for (const Accepted& c : cases) {
        const Command command = parse(c.args);
        // Adds the case's arguments to any failure reported until the end of this pass, since the
        // line number is the same for every row.
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(command.action, c.action);
        // An accepted command line must leave the error empty, so the text can't linger beside a
        // good action.
        EXPECT_EQ(command.error, "");
        EXPECT_EQ(command.options.fullscreen, c.fullscreen);
        EXPECT_EQ(command.options.scale, c.scale);
        EXPECT_EQ(command.options.mute, c.mute);
    }
}

// One message serves every clashing pair, whichever two options meet and in whichever order. The
// pairs below name each of the six at least once.
constexpr char kOneAtATime[] = "--record, --playdemo, --timedemo, --verify, --scores and --watch go one at a time";

TEST(Options, NamesWhatItRefuses) {
    // Some rows pin down less obvious rules. "-2" after --scale is taken as its value, not as an
    // option, and is then refused by the range. The twenty-digit number is too large for 64 bits
    // and must be reported as out of range, not wrapped into it. In "-hx" the h is valid but the x
    // still fails the whole line, just as "--help --bad" does. After "--" the second "--mute" is a
    // plain argument, and none are accepted.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--foo"}, "unknown option '--foo'"},
        {{"--foo=1"}, "unknown option '--foo=1'"},
        {{"-x"}, "unknown option '-x'"},
        {{"-hx"}, "unknown option '-x'"},
        {{"--scale"}, "option '--scale' needs a value"},
        {{"--scale", "0"}, "bad value '0' for --scale: expected a whole number from 1 to 1000"},
        {{"--scale", "-2"}, "bad value '-2' for --scale: expected a whole number from 1 to 1000"},
        {{"--scale", "2x"}, "bad value '2x' for --scale: expected a whole number from 1 to 1000"},
        {{"--scale="}, "bad value '' for --scale: expected a whole number from 1 to 1000"},
        {{"--scale", "1001"}, "bad value '1001' for --scale: expected a whole number from 1 to 1000"},
        {{"--scale", "99999999999999999999"},
         "bad value '99999999999999999999' for --scale: expected a whole number from 1 to 1000"},
        {{"--mute=yes"}, "option '--mute' takes no value"},
        {{"--volume", "101"}, "bad value '101' for --volume: expected a whole number from 0 to 100"},
        {{"--volume", "-1"}, "bad value '-1' for --volume: expected a whole number from 0 to 100"},
        {{"--volume", "loud"}, "bad value 'loud' for --volume: expected a whole number from 0 to 100"},
        // Digits only, as the settings file reads them.
        {{"--volume", "+5"}, "bad value '+5' for --volume: expected a whole number from 0 to 100"},
        {{"--volume", " 5"}, "bad value ' 5' for --volume: expected a whole number from 0 to 100"},
        {{"--assisted", "2.5"}, "bad value '2.5' for --assisted: expected 1, 1.5, 2 or 3 (or no)"},
        {{"--long-press", "100"}, "bad value '100' for --long-press: expected a whole number from 200 to 5000"},
        {{"--stretch=1"}, "option '--stretch' takes no value"},
        {{"--help=1"}, "option '--help' takes no value"},
        {{"play"}, "unexpected argument 'play'"},
        {{"--mute", "--", "--mute"}, "unexpected argument '--mute'"},
        {{"--help", "--bad"}, "unknown option '--bad'"},  // nothing is done until all is read
        {{"--record"}, "option '--record' needs a value"},
        {{"--playdemo="}, "bad value '' for --playdemo: expected a file name"},
        {{"--record", "a.demo", "--timedemo", "b.demo"}, kOneAtATime},
        {{"--playdemo", "a.demo", "--timedemo", "a.demo"}, kOneAtATime},
        {{"--scores", "--watch", "1"}, kOneAtATime},
        {{"--watch", "2", "--record", "a.demo"}, kOneAtATime},
        {{"--verify", "a.demo", "--timedemo", "a.demo"}, kOneAtATime},
        {{"--json"}, "--json goes with --verify"},
        {{"--json", "--timedemo", "a.demo"}, "--json goes with --verify"},
        {{"--sc"}, "unknown option '--sc'"},  // --scale or --scores
        {{"--scores=1"}, "option '--scores' takes no value"},
        {{"--watch", "0"}, "bad value '0' for --watch: expected a whole number from 1 to 10"},
        {{"--watch", "11"}, "bad value '11' for --watch: expected a whole number from 1 to 10"},
        {{"--force=yes"}, "option '--force' takes no value"},
    };
    // Both the action and the text are checked, as a message beside Action::play would not stop
    // the game from starting.
    for (const auto& [args, error] : cases) {
        const Command command = parse(args);
        SCOPED_TRACE(testing::PrintToString(args));
        EXPECT_EQ(command.action, Action::fail);
        EXPECT_EQ(command.error, error);
    }
}

// The accepted 10 here and the refused 0 and 11 above mark out the range of --watch. Recording
// scores is on unless switched off, and the switch isn't one of the options that exclude each
// other, so it may stand beside --record.
TEST(Options, ReadsTheBestTenOptions) {
    EXPECT_TRUE(parse({"--scores"}).demo.scores);
    EXPECT_EQ(parse({"--watch", "3"}).demo.watch, 3);
    EXPECT_EQ(parse({"--watch=10"}).demo.watch, 10);
    EXPECT_TRUE(parse({}).demo.record_scores);
    EXPECT_FALSE(parse({"--no-record-scores"}).demo.record_scores);
    EXPECT_FALSE(parse({"--record", "a.demo", "--no-record-scores"}).demo.record_scores);
}

// Every option the parser knows is in the help, with the keys and the
// environment variables that matter.
TEST(Options, ReadsTheComfortOptions) {
    using prefs::Look;
    // Each row states all three settings, so it also shows that an option leaves the others at
    // their defaults: automatic look, pause on lost focus, volume 100. Between --stretch and
    // --whole-scale the later one wins, "--no-focus" is accepted as an abbreviation, and volume 0
    // and 100 are both within range.
    const struct {
        std::vector<std::string> args;
        Look look;
        bool focus_pause;
        int volume;
    } cases[] = {
        {{}, Look::automatic, true, 100},
        {{"--stretch"}, Look::fill, true, 100},
        {{"--whole-scale"}, Look::whole, true, 100},
        {{"--stretch", "--whole-scale"}, Look::whole, true, 100},
        {{"--no-focus-pause"}, Look::automatic, false, 100},
        {{"--volume", "0"}, Look::automatic, true, 0},
        {{"--volume=35", "--stretch", "--no-focus"}, Look::fill, false, 35},
        {{"--volume", "100"}, Look::automatic, true, 100},
    };
    for (const auto& c : cases) {
        const Command command = parse(c.args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(command.action, Action::play);
        EXPECT_EQ(command.error, "");
        EXPECT_EQ(command.options.look, c.look);
        EXPECT_EQ(command.options.focus_pause, c.focus_pause);
        EXPECT_EQ(command.options.volume, c.volume);
    }
}

// The list is kept by hand, so a new option, key or variable is checked only once it has a line
// here. The search is for exact text, upper and lower case included, anywhere in the help; the
// order of entries is left free.
TEST(Options, HelpListsOptionsKeysAndEnvironment) {
    const std::string help = program::help_text();
    for (const char* text : {"Usage: tarvune [OPTION]...",
                             "-h, --help",
                             "--version",
                             "--fullscreen",
                             "--window",
                             "--scale N",
                             "--mute",
                             "--stretch",
                             "--whole-scale",
                             "--sound",
                             "Ctrl+Up",
                             "settings.conf",
                             "--volume N",
                             "--no-focus-pause",
                             "--record FILE",
                             "--force",
                             "--playdemo FILE",
                             "--timedemo FILE",
                             "--scores",
                             "--watch N",
                             "--no-record-scores",
                             "XDG_DATA_HOME",
                             "Alt+Enter",
                             "Ctrl+F",
                             "Pause",
                             "F12",
                             "PrintScreen",
                             "Ctrl+M",
                             "controller",
                             "ESC",
                             "XDG_PICTURES_DIR",
                             "SDL_VIDEODRIVER",
                             "SDL_AUDIODRIVER",
                             "SDL_RENDER_DRIVER",
                             "Exit status"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
    EXPECT_EQ(help.back(), '\n');
}

// The settings kept from the last run are where the command line starts:
// what it says overrides them, what it does not say keeps them.
TEST(Options, OverridesTheKeptSettings) {
    // Fullscreen, mute, look, volume and scale are set away from the values an empty command line
    // gives on its own, so a parser that ignored `start` would be caught.
    program::Options kept;
    kept.fullscreen = true;
    kept.mute = true;
    kept.look = prefs::Look::whole;
    kept.volume = 40;
    kept.scale = 3;
    kept.captions = true;
    // Held in tenths, so that one and a half fits in a whole number: 20 is --assisted 2, 1.5 gives
    // 15 and 1 gives 10.
    kept.assist = 20;
    kept.long_press = 1200;
    const Command same = parse({}, kept);
    EXPECT_TRUE(same.options.fullscreen);
    EXPECT_TRUE(same.options.mute);
    EXPECT_EQ(same.options.look, prefs::Look::whole);
    EXPECT_EQ(same.options.volume, 40);
    EXPECT_EQ(same.options.scale, 3);
    EXPECT_TRUE(same.options.captions);
    EXPECT_EQ(same.options.assist, 20);
    EXPECT_EQ(same.options.long_press, 1200);
    // Every kept setting is overridden at once. The switches need opposites for this: --window
    // undoes a kept fullscreen and --sound a kept mute, which leaving out --fullscreen or --mute
    // would not do.
    const Command other = parse({"--window", "--sound", "--stretch", "--volume=90", "--scale=1", "--no-captions",
                                 "--assisted=1.5", "--long-press=300"},
                                kept);
    EXPECT_FALSE(other.options.fullscreen);
    EXPECT_FALSE(other.options.mute);
    EXPECT_EQ(other.options.look, prefs::Look::fill);
    EXPECT_EQ(other.options.volume, 90);
    EXPECT_EQ(other.options.scale, 1);
    EXPECT_FALSE(other.options.captions);
    EXPECT_EQ(other.options.assist, 15);
    EXPECT_EQ(other.options.long_press, 300);
    EXPECT_TRUE(parse({"--bounce-captions"}).options.captions) << "bounces are captioned with the others";
    EXPECT_EQ(parse({"--assisted", "1"}, kept).options.assist, 10);
}

// The demo options, each file kept as given.
TEST(Options, ReadsTheDemoOptions) {
    // The space stays in the name because the arguments arrive already split.
    const Command record = parse({"--record", "my game.demo", "--force", "--mute"});
    EXPECT_EQ(record.action, Action::play);
    EXPECT_EQ(record.demo.record, "my game.demo");
    EXPECT_TRUE(record.demo.force);
    EXPECT_TRUE(record.options.mute);
    EXPECT_FALSE(parse({"--record=x.demo"}).demo.force);
    // The argument after --playdemo is its value even when it starts with a hyphen.
    EXPECT_EQ(parse({"--playdemo", "-odd.demo"}).demo.playdemo, "-odd.demo");
    EXPECT_EQ(parse({"--timedemo=t.demo"}).demo.timedemo, "t.demo");
    // --json comes first here, so whether it goes with --verify can be judged only after the whole
    // line is read.
    const Command verify = parse({"--json", "--verify", "v.demo"});
    // Demo requests have no action of their own: it stays play, and the demo fields tell what to
    // run.
    EXPECT_EQ(verify.action, Action::play);
    EXPECT_EQ(verify.demo.verify, "v.demo");
    EXPECT_TRUE(verify.demo.json);
}

}  // namespace
