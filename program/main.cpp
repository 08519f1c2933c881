// The executable: the command line, then the game on the SDL2 backend,
// recorded as a demo or replaced by a demo's replay if asked.
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "game/flow/flow.h"
#include "platform/host.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/system/settings_file.h"
#include "program/assist.h"
#include "program/demos.h"
#include "program/manual.h"
#include "program/options.h"
#include "program/process.h"
#include "program/switches.h"
#include "program/window_icon.h"

namespace {

// Long enough to read a replay's keys.
constexpr unsigned kReplayMessageMs = 5000;
// Longer than the refill's tone and the rest after it: the three tones'
// caption stays up throughout.
constexpr unsigned kCaptionMs = 2000;
// Long enough to read what is wrong with the settings file.
constexpr unsigned kSettingsMessageMs = 12000;

sdl::Wiring wiring(const std::string& keep_file) {
    return {program::kWindowIcon, program::kWindowIconSize, TARVUNE_APP_ID, keep_file};
}

int play(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    // What the player chose last time, which the command line overrides.
    program::Options kept;
    const std::string keep_file = sdl::settings_file();
    std::string damaged;
    if (!keep_file.empty()) sdl::load_settings(keep_file, kept, damaged);
    const program::Command command = program::parse_command_line(int(words.size()), argv.data(), kept);
    switch (command.action) {
    case program::Action::help:
        std::fputs(program::help_text().c_str(), stdout);
        return 0;
    case program::Action::version:
        std::puts("tarvune " TARVUNE_VERSION);
        return 0;
    case program::Action::fail:
        std::fprintf(stderr, "tarvune: %s\n%s\n", command.error.c_str(), program::kUsageHint);
        return 2;
    case program::Action::play:
        break;
    }
    const program::DemoOptions& demo = command.demo;
    if (!demo.timedemo.empty()) return program::timedemo(demo.timedemo);
    if (!demo.verify.empty()) return program::verify(demo.verify, demo.json);
    if (demo.scores) return program::list_scores();
    sdl::Backend backend(command.options, wiring(keep_file));
    // Said in the window too: a game started from a launcher has no terminal.
    if (!damaged.empty()) {
        std::fprintf(stderr, "tarvune: %s\n", damaged.c_str());
        backend.message(damaged, kSettingsMessageMs);
    }
    const bool playing = demo.playdemo.empty() && demo.watch == 0;
    // The switches time their presses in real time, under the assisted pace.
    program::Switches switches(backend, program::real_clock(), unsigned(command.options.long_press));
    const bool by_switches = playing && command.options.switches;
    program::Assist assist(by_switches ? static_cast<device::Backend&>(switches) : backend,
                           playing ? command.options.assist : 10);
    program::Lookout lookout(assist);
    if (by_switches) lookout.at_standing = [&](const program::Standing& s) { switches.at(s); };
    lookout.at_pace = [&](int ms) { backend.show_pace(ms); };
    if (command.options.captions)
        lookout.at_caption = [&](const std::string& caption) { backend.message(caption, kCaptionMs); };
    lookout.bounce_captions = command.options.bounce_captions;
    const program::Play how{demo.record, demo.force, demo.record_scores, &assist,
                            [&](const std::string& line) { backend.message(line); }};
    if (playing && command.options.assist != 10)
        backend.set_caption("assisted x" + std::string(prefs::assist_name(command.options.assist)));
    const program::Viewer viewer{[&](const std::string& line) { backend.set_caption(line); },
                                 [&](const std::string& line) { backend.message(line, kReplayMessageMs); },
                                 command.options.assist};
    const int status = !demo.playdemo.empty() ? program::playdemo(lookout, demo.playdemo, viewer)
                       : demo.watch > 0       ? program::watch(lookout, demo.watch, viewer)
                                              : program::play(lookout, how);
    backend.end_line();  // the shell's prompt on a line of its own
    if (device::no_bitmap_font())
        std::fprintf(stderr, "tarvune: %s\n",
                     program::missing_font_hint(device::config().bitmap_fonts.front()).c_str());
    return status;
}

}  // namespace

int main(int argc, char* argv[]) {
    program::prepare_process();
    program::locate_fonts();
    try {
        // A false memory_to_start and a bad_alloc thrown later end alike, in the message and
        // status 1; by then unwinding has destroyed play's backend.
        if (program::memory_to_start()) return play(program::command_line(argc, argv));
    } catch (const std::bad_alloc&) {}
    std::fputs("tarvune: out of memory\n", stderr);
    return 1;
}
