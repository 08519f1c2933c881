/*
 * Turns the page's key codes into PC keys and then into keystrokes. key_stroke asks pc_key, which
 * looks for an exact name first and then for a prefix with a number or letter after it. A code in
 * neither table gives nothing, and pc::keystroke is not called for it.
 */
#include "platform/web/keys.h"

namespace web {

namespace {

using pc::Key;

struct Named {
    std::string_view code;
    Key key;
};

constexpr Named kNamed[] = {
    {"Enter", Key::enter},
    {"Escape", Key::escape},
    {"Backspace", Key::backspace},
    {"Tab", Key::tab},
    {"Space", Key::space},
    {"Minus", Key::minus},
    {"Equal", Key::equals},
    {"BracketLeft", Key::left_bracket},
    {"BracketRight", Key::right_bracket},
    {"Backslash", Key::backslash},
    {"Semicolon", Key::semicolon},
    {"Quote", Key::apostrophe},
    {"Backquote", Key::grave},
    {"Comma", Key::comma},
    {"Period", Key::period},
    {"Slash", Key::slash},
    {"Insert", Key::insert},
    {"Home", Key::home},
    {"PageUp", Key::page_up},
    {"Delete", Key::del},
    {"End", Key::end},
    {"PageDown", Key::page_down},
    {"ArrowRight", Key::right},
    {"ArrowLeft", Key::left},
    {"ArrowDown", Key::down},
    {"ArrowUp", Key::up},
    {"NumpadDivide", Key::keypad_divide},
    {"NumpadMultiply", Key::keypad_multiply},
    {"NumpadSubtract", Key::keypad_minus},
    {"NumpadAdd", Key::keypad_plus},
    {"NumpadEnter", Key::keypad_enter},
    {"NumpadDecimal", Key::keypad_period},
};

// Keys named by a prefix and a number: "KeyA".."KeyZ", "Digit0".."Digit9",
// "Numpad0".."Numpad9", "F1".."F12".
struct Numbered {
    std::string_view prefix, first, last;
    Key key;  // that of `first`
};

// Each run needs consecutive Key values from `key` on. Bounds are compared as text, so `first` and
// `last` must have the same length: F10 to F12 therefore stand apart from F1 to F9.
constexpr Numbered kNumbered[] = {
    {"Key", "A", "Z", Key::a},
    {"Digit", "1", "9", Key::digit1},
    {"Digit", "0", "0", Key::digit0},
    {"Numpad", "1", "9", Key::keypad1},
    {"Numpad", "0", "0", Key::keypad0},
    {"F", "1", "9", Key::f1},
    {"F", "10", "12", Key(int(Key::f1) + 9)},
};

std::optional<Key> numbered(std::string_view code) {
    for (const Numbered& n : kNumbered) {
        if (code.substr(0, n.prefix.size()) != n.prefix) continue;
        const std::string_view rest = code.substr(n.prefix.size());
        // Only the last character sets the offset, so the characters before it must be the same
        // throughout a run. "F11" fails the one-digit row by its length, then matches "10" to
        // "12": '1' - '0' is 1, which gives f1 + 9 + 1.
        if (rest.size() == n.first.size() && rest >= n.first && rest <= n.last)
            return Key(int(n.key) + (rest.back() - n.first.back()));
    }
    return std::nullopt;
}

}  // namespace

std::optional<Key> pc_key(std::string_view code) {
    for (const Named& n : kNamed)
        if (n.code == code) return n.key;
    return numbered(code);
}

std::optional<Keystroke> key_stroke(std::string_view code, pc::Held held) {
    if (auto key = pc_key(code)) return pc::keystroke(*key, held);
    return std::nullopt;
}

}  // namespace web
