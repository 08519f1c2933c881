#include "platform/keyboard/pc_keyboard.h"

namespace pc {

namespace {

using Stroke = std::optional<Keystroke>;

constexpr Stroke extended(unsigned char scan) { return Keystroke{0, scan}; }
constexpr Stroke typed(unsigned char ascii, unsigned char scan) { return Keystroke{ascii, scan}; }
constexpr Key offset(Key first, int n) { return Key(int(first) + n); }

// What a key gives alone, with Shift, with Ctrl and with Alt. Empty where
// the key types text instead or where a PC gives nothing.
struct Mapping {
    Key key;
    Stroke plain, shift, ctrl, alt;
};

constexpr Stroke function_key(int base, int n) { return extended(static_cast<unsigned char>(base + n)); }
constexpr Mapping f_key(int n) {
    return {offset(Key::f1, n), function_key(59, n), function_key(84, n), function_key(94, n), function_key(104, n)};
}
// The grey navigation keys: Shift leaves them alone.
constexpr Mapping grey(Key key, unsigned char plain, unsigned char ctrl, unsigned char alt) {
    return {key, extended(plain), extended(plain), extended(ctrl), extended(alt)};
}
// A key that types a letter: Ctrl gives its control character, Alt its scan code.
constexpr Mapping letter(char lower, unsigned char scan) {
    return {
        offset(Key::a, lower - 'a'), {}, {}, typed(static_cast<unsigned char>(lower - 'a' + 1), scan), extended(scan)};
}
// A key that types a digit or a sign: only Ctrl and Alt give codes.
constexpr Mapping sign(Key key, Stroke ctrl, Stroke alt) { return {key, {}, {}, ctrl, alt}; }
constexpr Mapping digit(int n, Stroke ctrl) { return sign(offset(Key::digit1, n - 1), ctrl, extended(119 + n)); }

constexpr Mapping kKeys[] = {
    {Key::escape, typed(27, 1), typed(27, 1), typed(27, 1), extended(1)},
    {Key::backspace, typed(8, 14), typed(8, 14), typed(127, 14), extended(14)},
    {Key::tab, typed(9, 15), extended(15), extended(148), extended(165)},
    {Key::enter, typed(13, 28), typed(13, 28), typed(10, 28), {}},
    {Key::keypad_enter, typed(13, 28), typed(13, 28), typed(10, 28), {}},
    {Key::space, {}, {}, typed(32, 57), typed(32, 57)},
    f_key(0),
    f_key(1),
    f_key(2),
    f_key(3),
    f_key(4),
    f_key(5),
    f_key(6),
    f_key(7),
    f_key(8),
    f_key(9),
    {offset(Key::f1, 10), extended(133), extended(135), extended(137), extended(139)},
    {Key::f12, extended(134), extended(136), extended(138), extended(140)},
    grey(Key::home, 71, 119, 151),
    grey(Key::up, 72, 141, 152),
    grey(Key::page_up, 73, 132, 153),
    grey(Key::left, 75, 115, 155),
    grey(Key::right, 77, 116, 157),
    grey(Key::end, 79, 117, 159),
    grey(Key::down, 80, 145, 154),
    grey(Key::page_down, 81, 118, 161),
    grey(Key::insert, 82, 146, 162),
    grey(Key::del, 83, 147, 163),
    letter('q', 16),
    letter('w', 17),
    letter('e', 18),
    letter('r', 19),
    letter('t', 20),
    letter('y', 21),
    letter('u', 22),
    letter('i', 23),
    letter('o', 24),
    letter('p', 25),
    letter('a', 30),
    letter('s', 31),
    letter('d', 32),
    letter('f', 33),
    letter('g', 34),
    letter('h', 35),
    letter('j', 36),
    letter('k', 37),
    letter('l', 38),
    letter('z', 44),
    letter('x', 45),
    letter('c', 46),
    letter('v', 47),
    letter('b', 48),
    letter('n', 49),
    letter('m', 50),
    digit(1, {}),
    digit(2, extended(3)),
    digit(3, {}),
    digit(4, {}),
    digit(5, {}),
    digit(6, typed(30, 7)),
    digit(7, {}),
    digit(8, {}),
    digit(9, {}),
    digit(10, {}),
    sign(Key::minus, typed(31, 12), extended(130)),
    sign(Key::equals, {}, extended(131)),
    sign(Key::left_bracket, typed(27, 26), extended(26)),
    sign(Key::right_bracket, typed(29, 27), extended(27)),
    sign(Key::backslash, typed(28, 43), extended(43)),
    sign(Key::semicolon, {}, extended(39)),
    sign(Key::apostrophe, {}, extended(40)),
    sign(Key::grave, {}, extended(41)),
    sign(Key::comma, {}, extended(51)),
    sign(Key::period, {}, extended(52)),
    sign(Key::slash, {}, extended(53)),
    // The keypad's operators type their signs; Ctrl and Alt make them extended.
    sign(Key::keypad_divide, extended(149), extended(164)),
    sign(Key::keypad_multiply, extended(150), extended(55)),
    sign(Key::keypad_minus, extended(142), extended(74)),
    sign(Key::keypad_plus, extended(144), extended(78)),
};

// The keypad's digit keys: their navigation layer alone and with Ctrl. They
// type digits while NumLock is on (or Shift is held with it off), and with
// Alt they make up a character code on a PC, so give nothing.
struct KeypadMapping {
    Key key;
    unsigned char plain, ctrl;
};

constexpr KeypadMapping kKeypad[] = {
    {offset(Key::keypad1, 6), 71, 119},
    {offset(Key::keypad1, 7), 72, 141},
    {offset(Key::keypad1, 8), 73, 132},
    {offset(Key::keypad1, 3), 75, 115},
    {offset(Key::keypad1, 4), 76, 143},
    {offset(Key::keypad1, 5), 77, 116},
    {Key::keypad1, 79, 117},
    {offset(Key::keypad1, 1), 80, 145},
    {offset(Key::keypad1, 2), 81, 118},
    {Key::keypad0, 82, 146},
    {Key::keypad_period, 83, 147},
};

Stroke from_keys(Key key, Held held) {
    for (const Mapping& m : kKeys)
        if (m.key == key) return held.alt ? m.alt : held.ctrl ? m.ctrl : held.shift ? m.shift : m.plain;
    return std::nullopt;
}

Stroke from_keypad(Key key, Held held) {
    for (const KeypadMapping& m : kKeypad) {
        if (m.key != key) continue;
        if (held.alt) return std::nullopt;
        if (held.ctrl) return extended(m.ctrl);
        return held.num_lock != held.shift ? std::nullopt : extended(m.plain);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Keystroke> keystroke(Key key, Held held) {
    if (auto stroke = from_keys(key, held)) return stroke;
    return from_keypad(key, held);
}

std::optional<Keystroke> let_go(Key key) {
    if (key == Key::space) return Keystroke{' ', 57};
    return keystroke(key, {});
}

}  // namespace pc
