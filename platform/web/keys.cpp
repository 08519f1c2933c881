#include "platform/web/keys.h"

namespace web {

namespace {

struct Mapping {
    std::string_view name;
    Keystroke stroke;
};

constexpr Keystroke extended(unsigned char scan) { return {0, scan}; }

constexpr Mapping kKeys[] = {
    {"Escape", {27, 1}},       {"Enter", {13, 28}},         {"Backspace", {8, 14}},      {"Tab", {9, 15}},
    {"ArrowUp", extended(72)}, {"ArrowDown", extended(80)}, {"ArrowLeft", extended(75)}, {"ArrowRight", extended(77)},
    {"Home", extended(71)},    {"End", extended(79)},       {"PageUp", extended(73)},    {"PageDown", extended(81)},
    {"Insert", extended(82)},  {"Delete", extended(83)},    {"F1", extended(59)},        {"F2", extended(60)},
    {"F3", extended(61)},      {"F4", extended(62)},        {"F6", extended(64)},        {"F7", extended(65)},
    {"F8", extended(66)},      {"F9", extended(67)},        {"F10", extended(68)},
};

}  // namespace

std::optional<Keystroke> key_stroke(std::string_view name) {
    for (const Mapping& m : kKeys)
        if (m.name == name) return m.stroke;
    return std::nullopt;
}

}  // namespace web
