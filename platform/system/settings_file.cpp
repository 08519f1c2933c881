#include "platform/system/settings_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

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

// What a line's name must be: one of the settings' names.
std::string setting_names() {
    const auto all = prefs::settings();
    std::string names;
    for (std::size_t i = 0; i < all.size(); ++i)
        names += std::string(i == 0 ? "" : i + 1 == all.size() ? " or " : ", ") + all[i].name;
    return names;
}

// One "name = value" line onto `p`; what is expected of it when it is not one.
std::string read_line(std::string_view name, std::string_view value, prefs::Preferences& p) {
    for (const prefs::Setting& setting : prefs::settings())
        if (name == setting.name) return setting.read(value, p);
    return setting_names();
}

}  // namespace

std::string settings_file() {
    const std::string folder = settings_folder();
    return folder.empty() ? "" : folder + "/settings.conf";
}

bool read_settings(std::string_view text, prefs::Preferences& settings, std::string& why) {
    prefs::Preferences read = settings;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        const std::size_t equals = line.find('=');
        const std::string_view name = trimmed(line.substr(0, equals));
        const std::string_view value = equals == std::string_view::npos ? "" : trimmed(line.substr(equals + 1));
        const std::string expected = equals == std::string_view::npos ? "name = value" : read_line(name, value, read);
        if (!expected.empty()) {
            why = "line " + std::to_string(number) + ": expected " + expected;
            return false;
        }
    }
    settings = read;
    return true;
}

std::string settings_text(const prefs::Preferences& s) {
    auto yes_no = [](bool on) { return on ? "yes" : "no"; };
    return std::string(
               "# Tarvune I: what you last chose while playing, kept for the next start.\n"
               "# Edit it while the game is not running; the command line overrides it.\n"
               "fullscreen = ") +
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
           std::to_string(s.volume) + "\nmute = " + yes_no(s.mute) + "\n";
}

bool load_settings(const std::string& path, prefs::Preferences& settings, std::string& why) {
    std::error_code missing;
    if (!std::filesystem::exists(std::filesystem::path(std::u8string(path.begin(), path.end())), missing) && !missing)
        return true;
    std::string text;
    if (!io::read_file(path, kLargest, text, why)) {
        why = path + ": " + why;
        return false;
    }
    if (read_settings(text, settings, why)) return true;
    why = path + ", " + why;
    return false;
}

bool keep_setting(const std::string& path, const std::function<void(prefs::Preferences&)>& change, std::string& why) {
    prefs::Preferences settings;
    std::string damaged;
    load_settings(path, settings, damaged);  // a damaged file is replaced
    change(settings);
    const std::string folder = path.substr(0, path.rfind('/'));
    if (!folder.empty() && !make_folders(folder)) {
        why = folder + ": " + std::strerror(errno);
        return false;
    }
    if (io::replace_file(path, settings_text(settings), why)) return true;
    why = path + ": " + why;
    return false;
}

}  // namespace sdl
