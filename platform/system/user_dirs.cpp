/*
 * Finds one folder in the text of a user-dirs.dirs file: user_dir walks the text line by line, and
 * quoted_value picks out and unescapes the value on a line that sets the name.
 */
#include "platform/system/user_dirs.h"

namespace sdl {

namespace {

// The value of NAME="..." on `line`, unescaped; false when the line is not one.
bool quoted_value(std::string_view line, std::string_view name, std::string& value) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line.substr(start, name.size()) != name) return false;
    line.remove_prefix(start + name.size());
    if (line.size() < 2 || line[0] != '=' || line[1] != '"') return false;
    value.clear();
    for (std::size_t i = 2; i < line.size(); ++i) {
        // Only blanks may follow the closing quote; anything else, even a comment, rejects the
        // line.
        if (line[i] == '"') return line.find_first_not_of(" \t", i + 1) == std::string_view::npos;
        // Stepping over the backslash keeps an escaped quote from ending the value.
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        if (line[i] == '\0') return false;  // no path holds one: the system would read it cut short
        value += line[i];
    }
    return false;  // no closing quote
}

}  // namespace

std::string user_dir(std::string_view text, std::string_view name, const std::string& home) {
    std::string found;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        std::string value;
        if (!quoted_value(line, name, value)) continue;
        constexpr std::string_view kHome = "$HOME";
        // $HOME counts only as a whole first component: with a home of /home/a, $HOME/Pics gives
        // /home/a/Pics, while $HOMEX/Pics clears what an earlier line gave.
        if (value.compare(0, kHome.size(), kHome) == 0 && (value.size() == kHome.size() || value[kHome.size()] == '/'))
            found = home.empty() ? "" : home + value.substr(kHome.size());
        else if (!value.empty() && value[0] == '/')
            found = value;
        else
            found.clear();
    }
    return found;
}

}  // namespace sdl
