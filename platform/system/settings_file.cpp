/*
 * Reads the settings file line by line into preferences, and writes changes back without
 * disturbing the rest of the player's text. One parser serves both ways: read_lines() applies each
 * line to a Preferences and also records where its value stands. read_settings() turns the refused
 * lines into a message, while changed_text() uses the recorded places to replace single values.
 * keep_setting() reads the file afresh, applies one change and replaces the file, so what it
 * writes rests on the file's contents and not on values the caller holds.
 */
#include "platform/system/settings_file.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/io/file.h"
#include "platform/io/small_file.h"
#include "platform/system/folders.h"

namespace sdl {

namespace {

constexpr std::size_t kLargest = 64 * 1024;  // far more than any settings file

std::string_view trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::string yes_no(bool on) { return on ? "yes" : "no"; }

// What a line's name must be: one of the settings' names.
std::string setting_names() {
    // Three names a, b and c come out as "a, b or c".
    const auto all = prefs::settings();
    std::string names;
    for (std::size_t i = 0; i < all.size(); ++i)
        names += std::string(i == 0 ? "" : i + 1 == all.size() ? " or " : ", ") + all[i].name;
    return names;
}

// One line of a settings file: where its value is, and which setting it sets.
struct Line {
    // A view into the caller's text, which must outlive the Line.
    std::string_view text;  // the whole line, without its '\n'
    // Counted from the start of the line, so the value can be replaced in a copy of it.
    std::size_t value_at = 0, value_size = 0;
    const prefs::Setting* setting = nullptr;  // none for a blank line, a comment or one not read
    bool header = false;                      // a section's "[name]"
    // Empty when there is nothing to report about the line.
    std::string expected;                     // what a line that is not a setting should be
};

// The part of the file a line is in: the settings, the player's keys, or a
// section the game does not know, whose lines are passed over.
enum class Section { settings, keys, unknown };

// Applies the line to `s` at once, and moves `section` on at a header, so lines must be read in
// file order.
Line read_line(std::string_view text, int number, Section& section, prefs::Preferences& s) {
    Line line;
    line.text = text;
    // Everything from the first '#' is a comment, so no name or value can contain one.
    const std::string_view content = trimmed(text.substr(0, text.find('#')));
    if (content.empty()) return line;
    if (content.front() == '[') {
        line.header = true;
        // An unknown header is reported once, here; the lines under it are then skipped without a
        // word.
        section = content == "[keys]" ? Section::keys : Section::unknown;
        if (section == Section::unknown) line.expected = "[keys]";
        return line;
    }
    if (section == Section::unknown) return line;
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) {
        line.expected = section == Section::keys ? "key = what it gives" : "name = value";
        return line;
    }
    const std::string_view name = trimmed(content.substr(0, equals)), value = trimmed(content.substr(equals + 1));
    if (section == Section::keys) {
        line.expected = s.keys.read(name, value, number);
        return line;
    }
    // Works because trimmed() returns a view into the same text: "scale = 3  # big" gives value_at
    // 8 and value_size 1.
    line.value_at = std::size_t(value.data() - text.data());
    line.value_size = value.size();
    for (const prefs::Setting& setting : prefs::settings()) {
        if (name != setting.name) continue;
        line.expected = setting.read(value, s);
        // A line whose value was refused keeps no setting, so changed_text() will not write over
        // it.
        if (line.expected.empty()) line.setting = &setting;
        return line;
    }
    line.expected = setting_names();
    return line;
}

// The lines of `text` read in turn onto `s`.
std::vector<Line> read_lines(std::string_view text, prefs::Preferences& s) {
    std::vector<Line> lines;
    Section section = Section::settings;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(read_line(text.substr(0, end), int(lines.size()) + 1, section, s));
        // A final '\n' ends the last line and starts no empty one after it; without one, the rest
        // of the text is the last line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

}  // namespace

std::string settings_file() {
    const std::string folder = settings_folder();
    return folder.empty() ? "" : folder + "/settings.conf";
}

// Good lines take effect even when others are refused, so false means partly read, not unread.
bool read_settings(std::string_view text, prefs::Preferences& settings, std::string& why) {
    why.clear();
    int number = 0;
    for (const Line& line : read_lines(text, settings)) {
        ++number;
        if (line.expected.empty()) continue;
        if (!why.empty()) why += "; ";
        why += "line " + std::to_string(number) + ": expected " + line.expected;
    }
    // Checked once every line is in, as it judges the key mappings together.
    for (const pc::Refusal& refused : settings.keys.refuse_unreachable())
        why += (why.empty() ? "" : "; ") + pc::refusal_text(refused);
    return why.empty();
}

std::string settings_text(const prefs::Preferences& s) {
    return "# Tarvune I: what you last chose while playing, kept for the next start.\n"
           "# Edit it while the game is not running; the command line overrides it.\n"
           "fullscreen = " +
           yes_no(s.fullscreen) +
           "\n"
           "# the window's scale, 0 for the largest that fits\n"
           "scale = " +
           std::to_string(s.scale) +
           "\n"
           "# auto: a whole scale where it fills the screen, else filled; fill; whole\n"
           "picture = " +
           prefs::look_name(s.look) +
           "\n"
           "# 0 to 100\n"
           "volume = " +
           std::to_string(s.volume) + "\nmute = " + yes_no(s.mute) +
           "\n"
           "# the speaker's tones as words beside the picture: [speed limit], [lives refilled]\n"
           "captions = " +
           yes_no(s.captions) +
           "\n"
           "# and [bounce] for the balls' click\n"
           "bounce_captions = " +
           yes_no(s.bounce_captions) +
           "\n"
           "# play with switches: Space turns clockwise, Space held or Enter counter-clockwise\n"
           "switches = " +
           yes_no(s.switches) +
           "\n"
           "# how long Space is held for counter-clockwise, 200 to 5000 milliseconds\n"
           "long_press = " +
           std::to_string(s.long_press) +
           "\n"
           "# an assisted pace: the game 1.5, 2 or 3 times slower (marked so in the best ten), or no\n"
           "assisted = " +
           prefs::assist_name(s.assist) +
           "\n"
           "\n"
           "# Your own keys, one a line: a key or a controller's button, then what it\n"
           "# gives instead: up, down, left, right, space, y, n, plus, minus, escape,\n"
           "# enter, pause, quit, mute, quieter, louder, screenshot, fullscreen, look\n"
           "# or nothing. Keys: a to z, 0 to 9, f1 to f12, space, enter, tab, minus,\n"
           "# up, keypad4, ...; buttons: pad_south, pad_east, pad_west, pad_north,\n"
           "# pad_up, pad_left_shoulder, pad_start, pad_back, ...; the mouse's\n"
           "# mouse_left, mouse_middle, mouse_right. For example:\n"
           "#   w = up\n"
           "#   pad_west = escape\n"
           "[keys]\n" +
           pc::mappings_text(s.keys);
}

// Rewrites only the settings whose text differs between `from` and `to`; comments, refused lines
// and the [keys] section are copied as they stand.
std::string changed_text(std::string_view text, const prefs::Preferences& from, const prefs::Preferences& to) {
    // A scratch copy: the parse is wanted for the places of the values, and what it reads is
    // dropped.
    prefs::Preferences read = from;
    const std::vector<Line> lines = read_lines(text, read);
    std::vector<std::string> out;
    for (const Line& line : lines) out.emplace_back(line.text);
    std::string added;
    for (const prefs::Setting& setting : prefs::settings()) {
        const std::string value = setting.text(to);
        if (value == setting.text(from)) continue;
        // Where a name is given twice, the later line is read last, so that is the one to change;
        // lines.size() means no line sets it.
        std::size_t last = lines.size();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].setting == &setting) last = i;
        if (last < lines.size())
            out[last].replace(lines[last].value_at, lines[last].value_size, value);
        else
            added += std::string(setting.name) + " = " + value + "\n";
    }
    // New settings go before the first section and the comments over it,
    // where they are read as settings.
    const auto first_header = std::ranges::find_if(lines, [](const Line& line) { return line.header; });
    std::size_t header = std::size_t(first_header - lines.begin());
    // Steps back over blank lines and comments, stopping at a setting or a refused line. With
    // "mute = no", a blank line, "# my keys" and "[keys]", header goes from 3 to 1, and the new
    // settings follow the mute line.
    if (header < lines.size())
        while (header > 0 && !lines[header - 1].setting && lines[header - 1].expected.empty()) --header;
    std::string changed;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i == header) changed += added;
        changed += out[i];
        // The last line gets a '\n' only if the text ended with one.
        if (i + 1 < out.size() || (!text.empty() && text.back() == '\n')) changed += '\n';
    }
    // With a header present, the loop has already put the new settings in; otherwise they go at
    // the end, after a line break if the last line lacks one.
    if (header < out.size()) return changed;
    if (!added.empty() && !changed.empty() && changed.back() != '\n') changed += '\n';
    return changed + added;
}

bool load_settings(const std::string& path, prefs::Preferences& settings, std::string& why) {
    // No file yet is no error: the settings stay as the caller passed them.
    if (io::entry_at(path) == io::Entry::none) return true;
    std::string text;
    if (!io::read_file(path, kLargest, text, why)) {
        why = path + ": " + why + "; the defaults are used";
        return false;
    }
    if (read_settings(text, settings, why)) return true;
    why = path + ", " + why + " (passed over, and kept in the file; the other lines are read)";
    return false;
}

// On false, `why` says what went wrong.
bool keep_setting(const std::string& path, const std::function<void(prefs::Preferences&)>& change, std::string& why) {
    // Written where a link leads, so that a linked file stays linked.
    std::string file = path;
    const io::Entry entry = io::entry_at(path);
    if (entry == io::Entry::link && !io::real_path(path, file)) {
        why = path + ": a symbolic link to nothing there (" + io::reason() + "), so the settings are not kept";
        return false;
    }
    std::string text;
    // A file that exists but can't be read stops here, or its contents would be replaced by
    // defaults.
    if (entry != io::Entry::none && !io::read_file(file, kLargest, text, why)) {
        why = file + ": " + why + ", so it is left as it is";
        return false;
    }
    prefs::Preferences before, after;
    std::string damaged;
    // The complaints are dropped, since the refused lines stay in the file untouched.
    read_settings(text, before, damaged);
    after = before;
    change(after);
    // A new file gets the full text with its explanations; an existing one only the changed
    // values.
    const std::string changed = entry == io::Entry::none ? settings_text(after) : changed_text(text, before, after);
    // Without a separator, find_last_of() gives npos and folder equals the whole name, so the test
    // below makes no folder; for a file in the root it is empty.
    const std::string folder = file.substr(0, file.find_last_of("/\\"));
    if (entry == io::Entry::none && !folder.empty() && folder != file && !make_folders(folder, why)) return false;
    if (io::replace_file(file, changed, why)) return true;
    why = file + ": " + why;
    return false;
}

}  // namespace sdl
