/*
 * Turns a frontend's key event into text or a PC keystroke. A printable character goes out as
 * text; otherwise the key code becomes a PC key, and pc::keystroke picks what it gives under the
 * modifiers. Codes that run in step on both sides are mapped by arithmetic, the rest by a table
 * search.
 */
#include "platform/libretro/keys.h"

#include <libretro.h>

namespace libretro {

namespace {

using pc::Key;

// Right only where both numberings run in the same order: RETROK_c gives 4 + 99 - 97 = 6, the
// third letter.
std::optional<Key> offset(unsigned code, unsigned first, Key base) { return Key(unsigned(base) + code - first); }

struct Named {
    unsigned code;
    Key key;
};

constexpr Named kNamed[] = {
    {RETROK_RETURN, Key::enter},
    {RETROK_ESCAPE, Key::escape},
    {RETROK_BACKSPACE, Key::backspace},
    {RETROK_TAB, Key::tab},
    {RETROK_SPACE, Key::space},
    {RETROK_MINUS, Key::minus},
    {RETROK_EQUALS, Key::equals},
    {RETROK_LEFTBRACKET, Key::left_bracket},
    {RETROK_RIGHTBRACKET, Key::right_bracket},
    {RETROK_BACKSLASH, Key::backslash},
    {RETROK_SEMICOLON, Key::semicolon},
    {RETROK_QUOTE, Key::apostrophe},
    {RETROK_BACKQUOTE, Key::grave},
    {RETROK_COMMA, Key::comma},
    {RETROK_PERIOD, Key::period},
    {RETROK_SLASH, Key::slash},
    {RETROK_0, Key::digit0},
    {RETROK_INSERT, Key::insert},
    {RETROK_HOME, Key::home},
    {RETROK_PAGEUP, Key::page_up},
    {RETROK_DELETE, Key::del},
    {RETROK_END, Key::end},
    {RETROK_PAGEDOWN, Key::page_down},
    {RETROK_RIGHT, Key::right},
    {RETROK_LEFT, Key::left},
    {RETROK_DOWN, Key::down},
    {RETROK_UP, Key::up},
    {RETROK_KP_DIVIDE, Key::keypad_divide},
    {RETROK_KP_MULTIPLY, Key::keypad_multiply},
    {RETROK_KP_MINUS, Key::keypad_minus},
    {RETROK_KP_PLUS, Key::keypad_plus},
    {RETROK_KP_ENTER, Key::keypad_enter},
    {RETROK_KP0, Key::keypad0},
    {RETROK_KP_PERIOD, Key::keypad_period},
};

std::optional<Key> pc_key(unsigned code) {
    if (code >= RETROK_a && code <= RETROK_z) return offset(code, RETROK_a, Key::a);
    // Zero is left to the table: libretro puts it before 1, Key after 9. The keypad's zero is too.
    if (code >= RETROK_1 && code <= RETROK_9) return offset(code, RETROK_1, Key::digit1);
    if (code >= RETROK_F1 && code <= RETROK_F12) return offset(code, RETROK_F1, Key::f1);
    if (code >= RETROK_KP1 && code <= RETROK_KP9) return offset(code, RETROK_KP1, Key::keypad1);
    for (const Named& n : kNamed)
        if (n.code == code) return n.key;
    return std::nullopt;
}

// Control characters fail, so Enter (13) and ESC (27) go on to the key table even when they come
// with a character.
bool printable(std::uint32_t c) { return c >= 32 && c != 127 && c <= 0x10FFFF; }

}  // namespace

KeyPress key_press(unsigned keycode, std::uint32_t character, std::uint16_t modifiers) {
    const pc::Held held{(modifiers & RETROKMOD_SHIFT) != 0, (modifiers & RETROKMOD_CTRL) != 0,
                        (modifiers & RETROKMOD_ALT) != 0, (modifiers & RETROKMOD_NUMLOCK) != 0};
    // With Ctrl held the character is passed over: Ctrl+C gives ASCII 3 with scan code 46, not the
    // letter.
    if (printable(character) && !held.ctrl) return {std::nullopt, char32_t(character)};
    if (const auto key = pc_key(keycode)) return {pc::keystroke(*key, held), 0};
    return {};
}

}  // namespace libretro
