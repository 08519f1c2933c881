#include "platform/sdl/keys.h"

namespace sdl {

namespace {

using Stroke = std::optional<Keystroke>;

constexpr Stroke extended(unsigned char scan) { return Keystroke{0, scan}; }
constexpr Stroke typed(unsigned char ascii, unsigned char scan) { return Keystroke{ascii, scan}; }

// What a key gives alone, with Shift, with Ctrl and with Alt, as the PC's
// enhanced keyboard BIOS gives it. Empty where the key types text instead (its
// character arrives as text) or where a PC gives nothing.
struct Mapping {
    SDL_Scancode key;
    Stroke plain, shift, ctrl, alt;
};

constexpr Stroke function_key(int base, int n) { return extended(static_cast<unsigned char>(base + n)); }
constexpr Mapping f_key(SDL_Scancode key, int n) {
    return {key, function_key(59, n), function_key(84, n), function_key(94, n), function_key(104, n)};
}
// The grey navigation keys: Shift leaves them alone.
constexpr Mapping grey(SDL_Scancode key, unsigned char plain, unsigned char ctrl, unsigned char alt) {
    return {key, extended(plain), extended(plain), extended(ctrl), extended(alt)};
}
// A key that types a letter: Ctrl gives its control character, Alt its scan code.
constexpr Mapping letter(SDL_Scancode key, char lower, unsigned char scan) {
    return {key, {}, {}, typed(static_cast<unsigned char>(lower - 'a' + 1), scan), extended(scan)};
}
// A key that types a digit or a sign: only Ctrl and Alt give codes.
constexpr Mapping sign(SDL_Scancode key, Stroke ctrl, Stroke alt) { return {key, {}, {}, ctrl, alt}; }

constexpr Mapping kKeys[] = {
    {SDL_SCANCODE_ESCAPE, typed(27, 1), typed(27, 1), typed(27, 1), extended(1)},
    {SDL_SCANCODE_BACKSPACE, typed(8, 14), typed(8, 14), typed(127, 14), extended(14)},
    {SDL_SCANCODE_TAB, typed(9, 15), extended(15), extended(148), extended(165)},
    // Alt+Enter is the window's own (backend_command).
    {SDL_SCANCODE_RETURN, typed(13, 28), typed(13, 28), typed(10, 28), {}},
    {SDL_SCANCODE_KP_ENTER, typed(13, 28), typed(13, 28), typed(10, 28), {}},
    {SDL_SCANCODE_SPACE, {}, {}, typed(32, 57), typed(32, 57)},
    f_key(SDL_SCANCODE_F1, 0),
    f_key(SDL_SCANCODE_F2, 1),
    f_key(SDL_SCANCODE_F3, 2),
    f_key(SDL_SCANCODE_F4, 3),
    f_key(SDL_SCANCODE_F5, 4),
    f_key(SDL_SCANCODE_F6, 5),
    f_key(SDL_SCANCODE_F7, 6),
    f_key(SDL_SCANCODE_F8, 7),
    f_key(SDL_SCANCODE_F9, 8),
    f_key(SDL_SCANCODE_F10, 9),
    {SDL_SCANCODE_F11, extended(133), extended(135), extended(137), extended(139)},
    {SDL_SCANCODE_F12, extended(134), extended(136), extended(138), extended(140)},
    grey(SDL_SCANCODE_HOME, 71, 119, 151),
    grey(SDL_SCANCODE_UP, 72, 141, 152),
    grey(SDL_SCANCODE_PAGEUP, 73, 132, 153),
    grey(SDL_SCANCODE_LEFT, 75, 115, 155),
    grey(SDL_SCANCODE_RIGHT, 77, 116, 157),
    grey(SDL_SCANCODE_END, 79, 117, 159),
    grey(SDL_SCANCODE_DOWN, 80, 145, 154),
    grey(SDL_SCANCODE_PAGEDOWN, 81, 118, 161),
    grey(SDL_SCANCODE_INSERT, 82, 146, 162),
    grey(SDL_SCANCODE_DELETE, 83, 147, 163),
    letter(SDL_SCANCODE_Q, 'q', 16),
    letter(SDL_SCANCODE_W, 'w', 17),
    letter(SDL_SCANCODE_E, 'e', 18),
    letter(SDL_SCANCODE_R, 'r', 19),
    letter(SDL_SCANCODE_T, 't', 20),
    letter(SDL_SCANCODE_Y, 'y', 21),
    letter(SDL_SCANCODE_U, 'u', 22),
    letter(SDL_SCANCODE_I, 'i', 23),
    letter(SDL_SCANCODE_O, 'o', 24),
    letter(SDL_SCANCODE_P, 'p', 25),
    letter(SDL_SCANCODE_A, 'a', 30),
    letter(SDL_SCANCODE_S, 's', 31),
    letter(SDL_SCANCODE_D, 'd', 32),
    letter(SDL_SCANCODE_F, 'f', 33),
    letter(SDL_SCANCODE_G, 'g', 34),
    letter(SDL_SCANCODE_H, 'h', 35),
    letter(SDL_SCANCODE_J, 'j', 36),
    letter(SDL_SCANCODE_K, 'k', 37),
    letter(SDL_SCANCODE_L, 'l', 38),
    letter(SDL_SCANCODE_Z, 'z', 44),
    letter(SDL_SCANCODE_X, 'x', 45),
    letter(SDL_SCANCODE_C, 'c', 46),
    letter(SDL_SCANCODE_V, 'v', 47),
    letter(SDL_SCANCODE_B, 'b', 48),
    letter(SDL_SCANCODE_N, 'n', 49),
    letter(SDL_SCANCODE_M, 'm', 50),
    sign(SDL_SCANCODE_1, {}, extended(120)),
    sign(SDL_SCANCODE_2, extended(3), extended(121)),
    sign(SDL_SCANCODE_3, {}, extended(122)),
    sign(SDL_SCANCODE_4, {}, extended(123)),
    sign(SDL_SCANCODE_5, {}, extended(124)),
    sign(SDL_SCANCODE_6, typed(30, 7), extended(125)),
    sign(SDL_SCANCODE_7, {}, extended(126)),
    sign(SDL_SCANCODE_8, {}, extended(127)),
    sign(SDL_SCANCODE_9, {}, extended(128)),
    sign(SDL_SCANCODE_0, {}, extended(129)),
    sign(SDL_SCANCODE_MINUS, typed(31, 12), extended(130)),
    sign(SDL_SCANCODE_EQUALS, {}, extended(131)),
    sign(SDL_SCANCODE_LEFTBRACKET, typed(27, 26), extended(26)),
    sign(SDL_SCANCODE_RIGHTBRACKET, typed(29, 27), extended(27)),
    sign(SDL_SCANCODE_BACKSLASH, typed(28, 43), extended(43)),
    sign(SDL_SCANCODE_SEMICOLON, {}, extended(39)),
    sign(SDL_SCANCODE_APOSTROPHE, {}, extended(40)),
    sign(SDL_SCANCODE_GRAVE, {}, extended(41)),
    sign(SDL_SCANCODE_COMMA, {}, extended(51)),
    sign(SDL_SCANCODE_PERIOD, {}, extended(52)),
    sign(SDL_SCANCODE_SLASH, {}, extended(53)),
    // The keypad's operators type their signs; Ctrl and Alt make them extended.
    sign(SDL_SCANCODE_KP_DIVIDE, extended(149), extended(164)),
    sign(SDL_SCANCODE_KP_MULTIPLY, extended(150), extended(55)),
    sign(SDL_SCANCODE_KP_MINUS, extended(142), extended(74)),
    sign(SDL_SCANCODE_KP_PLUS, extended(144), extended(78)),
};

// The keypad's digit keys: their navigation layer alone and with Ctrl. They
// type digits while NumLock is on (or Shift is held with it off), and with
// Alt they make up a character code on a PC, so give nothing.
struct KeypadMapping {
    SDL_Scancode key;
    unsigned char plain, ctrl;
};

constexpr KeypadMapping kKeypad[] = {
    {SDL_SCANCODE_KP_7, 71, 119}, {SDL_SCANCODE_KP_8, 72, 141},      {SDL_SCANCODE_KP_9, 73, 132},
    {SDL_SCANCODE_KP_4, 75, 115}, {SDL_SCANCODE_KP_5, 76, 143},      {SDL_SCANCODE_KP_6, 77, 116},
    {SDL_SCANCODE_KP_1, 79, 117}, {SDL_SCANCODE_KP_2, 80, 145},      {SDL_SCANCODE_KP_3, 81, 118},
    {SDL_SCANCODE_KP_0, 82, 146}, {SDL_SCANCODE_KP_PERIOD, 83, 147},
};

// Left Alt is the PC's Alt; right Alt is left to the keyboard layout, which
// types characters with it (AltGr).
bool alt(const SDL_Keysym& key) { return (key.mod & KMOD_LALT) && !(key.mod & KMOD_RALT); }
bool ctrl(const SDL_Keysym& key) { return (key.mod & KMOD_CTRL) && !(key.mod & KMOD_RALT); }
bool shift(const SDL_Keysym& key) { return key.mod & KMOD_SHIFT; }

Stroke from_keys(const SDL_Keysym& key) {
    for (const Mapping& m : kKeys)
        if (m.key == key.scancode) return alt(key) ? m.alt : ctrl(key) ? m.ctrl : shift(key) ? m.shift : m.plain;
    return std::nullopt;
}

Stroke from_keypad(const SDL_Keysym& key) {
    for (const KeypadMapping& m : kKeypad) {
        if (m.key != key.scancode) continue;
        if (alt(key)) return std::nullopt;
        if (ctrl(key)) return extended(m.ctrl);
        const bool digits = bool(key.mod & KMOD_NUM) != shift(key);
        return digits ? std::nullopt : extended(m.plain);
    }
    return std::nullopt;
}

// The next code point of UTF-8 text; nothing for a malformed sequence.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return std::nullopt;
    char32_t cp = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace

std::optional<Keystroke> key_stroke(const SDL_Keysym& key) {
    if (auto stroke = from_keys(key)) return stroke;
    return from_keypad(key);
}

bool is_chord(const SDL_Keysym& key) { return alt(key) || ctrl(key); }

std::optional<Command> backend_command(const SDL_Keysym& key) {
    const bool alt = key.mod & KMOD_ALT;
    const bool ctrl_only = (key.mod & KMOD_CTRL) && !alt;
    switch (key.scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        if (alt) return Command::fullscreen;
        break;
    case SDL_SCANCODE_F:
        if (ctrl_only) return Command::stretch;
        break;
    case SDL_SCANCODE_M:
        if (ctrl_only) return Command::mute;
        break;
    case SDL_SCANCODE_PAUSE:
        return Command::pause;
    case SDL_SCANCODE_F12:
    case SDL_SCANCODE_PRINTSCREEN:
        return Command::screenshot;
    default:
        break;
    }
    return std::nullopt;
}

bool is_modifier(const SDL_Keysym& key) {
    switch (key.scancode) {
    case SDL_SCANCODE_CAPSLOCK:
    case SDL_SCANCODE_NUMLOCKCLEAR:
    case SDL_SCANCODE_SCROLLLOCK:
    case SDL_SCANCODE_MODE:
        return true;
    default:
        return key.scancode >= SDL_SCANCODE_LCTRL && key.scancode <= SDL_SCANCODE_RGUI;
    }
}

std::vector<char32_t> text_code_points(std::string_view utf8) {
    std::vector<char32_t> code_points;
    for (std::size_t i = 0; i < utf8.size();)
        if (auto cp = next_code_point(utf8, i)) code_points.push_back(*cp);
    return code_points;
}

}  // namespace sdl
