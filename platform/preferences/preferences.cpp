/*
 * Settings are turned from text into values and back by small readers and writers, which a table
 * ties to the names used in the settings file. A reader gives an empty string on success;
 * otherwise it gives the words for what the value must be and leaves its target alone, so a bad
 * value keeps the earlier one. Named values go through one lookup in each direction over the same
 * tables, so what is written can be read again.
 */
#include "platform/preferences/preferences.h"

#include <cstdlib>

namespace prefs {

namespace {

// Nine digits reach at most 999999999, so the conversion cannot overflow; leading zeros count
// towards the nine.
constexpr std::size_t kMostDigits = 9;  // below int's limit, far above any range

// A value a word names.
template <typename T>
struct Named {
    T value;
    const char* name;
};

constexpr Named<Look> kLooks[] = {{Look::automatic, "auto"}, {Look::fill, "fill"}, {Look::whole, "whole"}};
// In tenths of real time for the game's; the first name is the one written.
constexpr Named<int> kAssists[] = {{10, "no"}, {10, "1"}, {15, "1.5"}, {20, "2"}, {30, "3"}};

// Reads the value `word` names in `table` into `out`; "" or `expected`.
template <typename T, std::size_t N>
std::string read_named(const Named<T> (&table)[N], std::string_view word, T& out, const char* expected) {
    // The match is exact, so "Auto" or "1.50" is refused.
    for (const auto& n : table)
        if (word == n.name) return out = n.value, std::string();
    return expected;
}

// The first name of `value` in `table`, else the table's first.
template <typename T, std::size_t N>
const char* name_of(const Named<T> (&table)[N], T value) {
    // Order matters where a value has two names: 10 is written "no", though "1" reads as 10 too.
    for (const auto& n : table)
        if (value == n.value) return n.name;
    // A value without a name still gives a readable word: an assist of 25 would be written "no".
    return table[0].name;
}

// A file's scale may be 0 as well: the largest that fits, as when none was chosen.
constexpr Range kKeptScales{0, kScales.most};

std::string yes_no(bool on) { return on ? "yes" : "no"; }

// Reader and writer of a row must agree on the field and its format. A field without a row, such
// as focus_pause, is not among the settings given out here.
const Setting kSettings[] = {
    {"fullscreen", [](std::string_view v, Preferences& p) { return read_yes_no(v, p.fullscreen); },
     [](const Preferences& p) { return yes_no(p.fullscreen); }},
    {"scale", [](std::string_view v, Preferences& p) { return read_whole(v, kKeptScales, p.scale); },
     [](const Preferences& p) { return std::to_string(p.scale); }},
    {"picture", [](std::string_view v, Preferences& p) { return read_look(v, p.look); },
     [](const Preferences& p) { return std::string(look_name(p.look)); }},
    {"volume", [](std::string_view v, Preferences& p) { return read_whole(v, kVolumes, p.volume); },
     [](const Preferences& p) { return std::to_string(p.volume); }},
    {"mute", [](std::string_view v, Preferences& p) { return read_yes_no(v, p.mute); },
     [](const Preferences& p) { return yes_no(p.mute); }},
    {"captions", [](std::string_view v, Preferences& p) { return read_yes_no(v, p.captions); },
     [](const Preferences& p) { return yes_no(p.captions); }},
    {"bounce_captions", [](std::string_view v, Preferences& p) { return read_yes_no(v, p.bounce_captions); },
     [](const Preferences& p) { return yes_no(p.bounce_captions); }},
    {"switches", [](std::string_view v, Preferences& p) { return read_yes_no(v, p.switches); },
     [](const Preferences& p) { return yes_no(p.switches); }},
    {"long_press", [](std::string_view v, Preferences& p) { return read_whole(v, kLongPresses, p.long_press); },
     [](const Preferences& p) { return std::to_string(p.long_press); }},
    {"assisted", [](std::string_view v, Preferences& p) { return read_assist(v, p.assist); },
     [](const Preferences& p) { return std::string(assist_name(p.assist)); }},
};
}  // namespace

std::string read_whole(std::string_view value, Range range, int& out) {
    // Digits only, so a sign, a space or a decimal point is refused: "-5", " 5" and "1.5" all
    // fail.
    const bool digits = !value.empty() && value.size() <= kMostDigits &&
                        value.find_first_not_of("0123456789") == std::string_view::npos;
    // Copied into a string because atoi needs a terminating null, which a view need not have.
    const int n = digits ? std::atoi(std::string(value).c_str()) : -1;
    if (!digits || n < range.least || n > range.most)
        return "a whole number from " + std::to_string(range.least) + " to " + std::to_string(range.most);
    out = n;
    return {};
}

std::string read_yes_no(std::string_view value, bool& out) {
    if (value != "yes" && value != "no") return "yes or no";
    out = value == "yes";
    return {};
}

std::string read_look(std::string_view value, Look& out) {
    return read_named(kLooks, value, out, "auto, fill or whole");
}

const char* look_name(Look look) { return name_of(kLooks, look); }

std::string read_assist(std::string_view value, int& out) {
    return read_named(kAssists, value, out, "1, 1.5, 2 or 3 (or no)");
}

const char* assist_name(int tenths) { return name_of(kAssists, tenths); }

std::span<const Setting> settings() { return kSettings; }

}  // namespace prefs
