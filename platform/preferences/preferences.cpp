#include "platform/preferences/preferences.h"

#include <cstdlib>

namespace prefs {

namespace {

constexpr std::size_t kMostDigits = 9;  // below int's limit, far above any range

constexpr struct {
    Look look;
    const char* name;
} kLooks[] = {{Look::automatic, "auto"}, {Look::fill, "fill"}, {Look::whole, "whole"}};

constexpr struct {
    int tenths;
    const char* name;
} kAssists[] = {{10, "no"}, {10, "1"}, {15, "1.5"}, {20, "2"}, {30, "3"}};

// A file's scale may be 0 as well: the largest that fits, as when none was chosen.
constexpr Range kKeptScales{0, kScales.most};

std::string yes_no(bool on) { return on ? "yes" : "no"; }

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
    {"assisted", [](std::string_view v, Preferences& p) { return read_assist(v, p.assist); },
     [](const Preferences& p) { return std::string(assist_name(p.assist)); }},
};
}  // namespace

std::string read_whole(std::string_view value, Range range, int& out) {
    const bool digits = !value.empty() && value.size() <= kMostDigits &&
                        value.find_first_not_of("0123456789") == std::string_view::npos;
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
    for (const auto& l : kLooks)
        if (value == l.name) return out = l.look, std::string();
    return "auto, fill or whole";
}

const char* look_name(Look look) {
    for (const auto& l : kLooks)
        if (look == l.look) return l.name;
    return "auto";
}

std::string read_assist(std::string_view value, int& out) {
    for (const auto& a : kAssists)
        if (value == a.name) return out = a.tenths, std::string();
    return "1, 1.5, 2 or 3 (or no)";
}

const char* assist_name(int tenths) {
    for (const auto& a : kAssists)
        if (tenths == a.tenths) return a.name;
    return "no";
}

std::span<const Setting> settings() { return kSettings; }

}  // namespace prefs
