/*
 * Turns lines of a key configuration into mappings from keys and buttons to what they press, and
 * back into text. KeyMap::read checks names against the tables here and stores one mapping for
 * each source; the press functions look a source up and fall back to its default. After the lines
 * are read, refuse_unreachable drops mappings that would leave one of the game's actions without a
 * key or a pad button, and refusal_text explains each one dropped.
 */
#include "platform/keyboard/key_map.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace pc {

namespace {

// What a name on the right of a mapping stands for. A target with an `action` must hold a
// Keystroke, since reaches() takes it out with std::get, which throws on anything else.
struct Target {
    const char* name;
    PadPress press;
    const char* action = nullptr;  // for the game's keystrokes: what it does
};

// The order matters to refuse_unreachable, which goes through the actions from the top. The
// presses all differ, so target_name finds the same name that read was given. Enter has no action,
// so it may be left without a key.
const Target kTargets[] = {
    {"up", Keystroke{0, 72}, "steer up"},
    {"down", Keystroke{0, 80}, "steer down"},
    {"left", Keystroke{0, 75}, "steer left"},
    {"right", Keystroke{0, 77}, "steer right"},
    {"space", Keystroke{' ', 57}, "press Space (start, next life)"},
    {"y", Keystroke{'y', 21}, "answer Y (play again)"},
    {"n", Keystroke{'n', 49}, "answer N (no more)"},
    {"plus", Keystroke{'+', 78}, "press + (faster)"},
    {"minus", Keystroke{'-', 74}, "press - (slower)"},
    {"escape", Keystroke{27, 1}, "press ESC (quit)"},
    {"enter", Keystroke{13, 28}},
    {"pause", PadCommand::pause},
    {"quit", PadCommand::quit},
    {"mute", PadCommand::mute},
    {"quieter", PadCommand::quieter},
    {"louder", PadCommand::louder},
    {"screenshot", PadCommand::screenshot},
    {"fullscreen", PadCommand::fullscreen},
    {"look", PadCommand::look},
    {"nothing", std::monostate{}},
};

struct NamedKey {
    Key key;
    const char* name;
};

// Only keys whose names follow no pattern; letters, digits, function keys and keypad digits are
// worked out from their place in Key. A new key of another kind has to be added here to be read,
// written and counted as reachable.
constexpr NamedKey kNamedKeys[] = {
    {Key::enter, "enter"},
    {Key::escape, "escape"},
    {Key::backspace, "backspace"},
    {Key::tab, "tab"},
    {Key::space, "space"},
    {Key::minus, "minus"},
    {Key::equals, "equals"},
    {Key::left_bracket, "left_bracket"},
    {Key::right_bracket, "right_bracket"},
    {Key::backslash, "backslash"},
    {Key::semicolon, "semicolon"},
    {Key::apostrophe, "apostrophe"},
    {Key::grave, "grave"},
    {Key::comma, "comma"},
    {Key::period, "period"},
    {Key::slash, "slash"},
    {Key::insert, "insert"},
    {Key::home, "home"},
    {Key::page_up, "page_up"},
    {Key::del, "delete"},
    {Key::end, "end"},
    {Key::page_down, "page_down"},
    {Key::right, "right"},
    {Key::left, "left"},
    {Key::down, "down"},
    {Key::up, "up"},
    {Key::keypad_divide, "keypad_divide"},
    {Key::keypad_multiply, "keypad_multiply"},
    {Key::keypad_minus, "keypad_minus"},
    {Key::keypad_plus, "keypad_plus"},
    {Key::keypad_enter, "keypad_enter"},
    {Key::keypad_period, "keypad_period"},
};

// The "pad_" and "mouse_" prefixes keep buttons apart from keys, as "pad_up" from "up".
constexpr struct {
    Button button;
    const char* name;
} kButtonNames[] = {
    {Button::up, "pad_up"},
    {Button::down, "pad_down"},
    {Button::left, "pad_left"},
    {Button::right, "pad_right"},
    {Button::south, "pad_south"},
    {Button::east, "pad_east"},
    {Button::west, "pad_west"},
    {Button::north, "pad_north"},
    {Button::left_shoulder, "pad_left_shoulder"},
    {Button::right_shoulder, "pad_right_shoulder"},
    {Button::left_trigger, "pad_left_trigger"},
    {Button::right_trigger, "pad_right_trigger"},
    {Button::start, "pad_start"},
    {Button::back, "pad_back"},
    {Button::guide, "pad_guide"},
    {Button::left_stick, "pad_left_stick"},
    {Button::right_stick, "pad_right_stick"},
};

constexpr struct {
    Mouse button;
    const char* name;
} kMouseNames[] = {{Mouse::left, "mouse_left"}, {Mouse::middle, "mouse_middle"}, {Mouse::right, "mouse_right"}};

// Holds only where Key numbers its members in a row: a to z, f1 to f12, and 1 to 9 followed by 0
// for the digits and the keypad.
Key offset(Key first, int n) { return Key(int(first) + n); }

// "f5", "keypad7": a name and a number, built by appending (GCC 12 warns,
// wrongly, of an overlap in "f" + std::to_string(n)).
std::string numbered(const char* name, int n) { return std::string(name).append(std::to_string(n)); }

// Letters, digits, function keys and the keypad's digits by their own names
// ("a", "1", "f5", "keypad7"); the others by the table.
std::optional<Key> key_named(std::string_view name) {
    for (const NamedKey& k : kNamedKeys)
        if (name == k.name) return k.key;
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return offset(Key::a, name[0] - 'a');
    if (name.size() == 1 && name[0] >= '1' && name[0] <= '9') return offset(Key::digit1, name[0] - '1');
    // Zero comes after nine in Key, so it cannot be reached by subtracting '1' from the character.
    if (name == "0") return Key::digit0;
    if (name == "keypad0") return Key::keypad0;
    if (name.size() == 7 && name.starts_with("keypad") && name[6] >= '1' && name[6] <= '9')
        return offset(Key::keypad1, name[6] - '1');
    // Comparing with whole built names lets "f12" through but neither "f01" nor "f13".
    for (int n = 1; n <= 12; ++n)
        if (name == numbered("f", n)) return offset(Key::f1, n - 1);
    return std::nullopt;
}

std::optional<Source> source_named(std::string_view name) {
    for (const auto& b : kButtonNames)
        if (name == b.name) return b.button;
    for (const auto& m : kMouseNames)
        if (name == m.name) return m.button;
    if (auto key = key_named(name)) return *key;
    return std::nullopt;
}

// The result points into kTargets, so it stays valid as long as the program runs; null means an
// unknown name.
const Target* target_named(std::string_view name) {
    for (const Target& t : kTargets)
        if (name == t.name) return &t;
    return nullptr;
}

std::string lowered(std::string_view s) {
    std::string out(s);
    // The cast matters for bytes above 127, which tolower may not be given as negative values.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The code getch gives for `k`; the game takes letters in either case.
int getch_code(Keystroke k) { return k.ascii ? std::tolower(k.ascii) : 256 + k.scan; }

// Whether pressing what gives `press` does what `action` (a keystroke of the
// game) does; the quit command ends the game as ESC does.
bool reaches(const PadPress& press, const Target& action) {
    // `action` must be a target with an action text; both callers skip the others first. A press
    // that is no keystroke reaches nothing, except quit for ESC (27).
    const Keystroke wanted = std::get<Keystroke>(action.press);
    if (const auto* k = std::get_if<Keystroke>(&press)) return getch_code(*k) == getch_code(wanted);
    const auto* c = std::get_if<PadCommand>(&press);
    return c && *c == PadCommand::quit && wanted.ascii == 27;
}

// What a key gives by default on a US layout with Num Lock on: its
// keystroke, or the character it types.
PadPress default_press(Key key) {
    if (auto k = keystroke(key, Held{.num_lock = true})) return *k;
    // Scan 0 does no harm, as getch_code looks at the character alone.
    if (key >= Key::a && key <= Key::z) return Keystroke{static_cast<unsigned char>('a' + int(key) - int(Key::a)), 0};
    switch (key) {
    case Key::space:
        return Keystroke{' ', 57};
    case Key::minus:
    case Key::keypad_minus:
        return Keystroke{'-', 74};
    // On this layout plus is typed with Shift on the equals key, so that key counts as a way to
    // press +.
    case Key::equals:  // with Shift
    case Key::keypad_plus:
        return Keystroke{'+', 78};
    default:
        return std::monostate{};
    }
}

PadPress default_press(Source from) {
    if (const auto* key = std::get_if<Key>(&from)) return default_press(*key);
    if (const auto* button = std::get_if<Button>(&from)) return pc::press(*button);
    // A mouse button does nothing unless it is mapped.
    return std::monostate{};
}

// Every key a keyboard has a name for.
std::vector<Key> named_keys() {
    std::vector<Key> keys;
    for (const NamedKey& k : kNamedKeys) keys.push_back(k.key);
    for (int n = 0; n < 26; ++n) keys.push_back(offset(Key::a, n));
    // Ten steps from digit1 end on digit0, and the keypad loop below ends on keypad0 in the same
    // way.
    for (int n = 0; n < 10; ++n) keys.push_back(offset(Key::digit1, n));
    for (int n = 0; n < 12; ++n) keys.push_back(offset(Key::f1, n));
    for (int n = 0; n < 10; ++n) keys.push_back(offset(Key::keypad1, n));
    return keys;
}

}  // namespace

// Returns an empty string on success, otherwise the names that would have been accepted. The
// source is checked first, so a line with both names wrong is told about the source only. Case is
// ignored, and a failed line leaves the mappings as they were.
std::string KeyMap::read(std::string_view from, std::string_view to, int line) {
    const std::string from_name = lowered(from), to_name = lowered(to);
    const auto source = source_named(from_name);
    if (!source)
        return "a key (a to z, 0 to 9, f1 to f12, up, space, keypad4, ...) or a button (pad_south, ..., mouse_left, "
               "mouse_middle, mouse_right)";
    const Target* target = target_named(to_name);
    if (!target)
        return "up, down, left, right, space, y, n, plus, minus, escape, enter, pause, quit, mute, quieter, louder, "
               "screenshot, fullscreen, look or nothing";
    std::erase_if(mappings_, [&](const Mapping& m) { return m.from == *source; });
    mappings_.push_back({*source, target->press, line});
    return {};
}

// Null means not mapped, which differs from a mapping to "nothing". The pointer leads into
// mappings_, so it must not be kept across read or refuse_unreachable, which may move or erase the
// entries.
const PadPress* KeyMap::find(Source from) const {
    for (const Mapping& m : mappings_)
        if (m.from == from) return &m.to;
    return nullptr;
}

const PadPress* KeyMap::of(Key key) const { return find(key); }

PadPress KeyMap::press(Button button) const {
    const PadPress* mapped = find(button);
    return mapped ? *mapped : pc::press(button);
}

PadPress KeyMap::press(Mouse button) const {
    const PadPress* mapped = find(button);
    return mapped ? *mapped : PadPress{};
}

// Drops as few kinds of mapping as it needs to: those whose source would by default do an action
// that nothing does any more. With "y = up" alone no key answers Y, so that line goes; with "a =
// y" beside it both stay. Returns what was dropped, in line order.
std::vector<Refusal> KeyMap::refuse_unreachable() {
    std::vector<Refusal> refused;
    auto gives = [&](Source from) {
        const PadPress* mapped = find(from);
        return mapped ? *mapped : default_press(from);
    };
    // The keyboard, then a controller, whose stick steers whatever its buttons do.
    auto reachable = [&](const Target& action, bool keyboard) {
        // Keyboard and controller are judged apart, so a pad button that answers Y does not make
        // up for a missing key. Mouse buttons count for neither.
        if (keyboard) {
            const std::vector<Key> keys = named_keys();
            return std::any_of(keys.begin(), keys.end(), [&](Key k) { return reaches(gives(k), action); });
        }
        if (action.name == std::string_view("up") || action.name == std::string_view("down") ||
            action.name == std::string_view("left") || action.name == std::string_view("right"))
            return true;
        const auto buttons = pad_buttons();
        return std::any_of(buttons.begin(), buttons.end(),
                           [&](const PadButton& b) { return reaches(gives(b.button), action); });
    };
    // Dropping a mapping can take away another action, so the check repeats until a pass drops
    // nothing. With "y = space" and "space = pause", Space is reached at first through y; then y
    // goes back to answering Y, and the second pass finds Space lost and drops "space = pause".
    // Each repeat follows a removal, so the loop ends.
    for (bool again = true; again;) {
        again = false;
        for (const Target& action : kTargets) {
            if (!action.action) continue;
            for (bool keyboard : {true, false}) {
                // If no mapping on this device hid the action, as when a controller has no button
                // for it by default, nothing is dropped and `again` stays as it was.
                if (reachable(action, keyboard)) continue;
                // Back to their defaults, the keys (or buttons) that did it.
                std::erase_if(mappings_, [&](const Mapping& m) {
                    // Mouse mappings fall on the button side here, but their default reaches no
                    // action, so they are never refused.
                    const bool own = std::holds_alternative<Key>(m.from) == keyboard;
                    if (!own || !reaches(default_press(m.from), action)) return false;
                    refused.push_back({m, action.action});
                    // Sets the flag for another pass and, being true, has erase_if remove this
                    // mapping.
                    return again = true;
                });
            }
        }
    }
    // By line, those of one line as they came: an insertion sort, as GCC 12's
    // stable_sort frees its buffer in a way AddressSanitizer reports.
    for (std::size_t i = 1; i < refused.size(); ++i)
        for (std::size_t j = i; j > 0 && refused[j].mapping.line < refused[j - 1].mapping.line; --j)
            std::swap(refused[j], refused[j - 1]);
    return refused;
}

// The reverse of source_named: a name given here is read back as the same source. "?" stands for a
// source without a name, which read would not accept.
std::string source_name(Source from) {
    if (const auto* mouse = std::get_if<Mouse>(&from)) {
        for (const auto& m : kMouseNames)
            if (m.button == *mouse) return m.name;
        return "?";
    }
    if (const auto* button = std::get_if<Button>(&from)) {
        for (const auto& b : kButtonNames)
            if (b.button == *button) return b.name;
        return "?";
    }
    const Key key = std::get<Key>(from);
    for (const NamedKey& k : kNamedKeys)
        if (k.key == key) return k.name;
    if (key >= Key::a && key <= Key::z) return std::string(1, char('a' + int(key) - int(Key::a)));
    // Subtracting 29 gives the right digit only while digit1 has the value 30; digit0 follows
    // digit9 and is handled apart.
    if (key >= Key::digit1 && key <= Key::digit0) return key == Key::digit0 ? "0" : std::to_string(int(key) - 29);
    if (key >= Key::f1 && key <= Key::f12) return numbered("f", int(key) - int(Key::f1) + 1);
    if (key >= Key::keypad1 && key <= Key::keypad0)
        return numbered("keypad", key == Key::keypad0 ? 0 : int(key) - int(Key::keypad1) + 1);
    return "?";
}

std::string target_name(const PadPress& to) {
    for (const Target& t : kTargets)
        if (t.press == to) return t.name;
    return "?";
}

// One "source = target" line for each mapping in the order kept, with the names read() takes; a
// source mapped again stands where its last line put it.
std::string mappings_text(const KeyMap& keys) {
    std::string text;
    for (const Mapping& m : keys.mappings()) text += source_name(m.from) + " = " + target_name(m.to) + "\n";
    return text;
}

std::string refusal_text(const Refusal& r) {
    const bool button = std::holds_alternative<Button>(r.mapping.from);
    std::string where = r.mapping.line ? "line " + std::to_string(r.mapping.line) + ": " : "";
    return where + source_name(r.mapping.from) + " = " + target_name(r.mapping.to) + " is refused: no " +
           (button ? "button" : "key") + " would be left to " + r.action;
}

}  // namespace pc
