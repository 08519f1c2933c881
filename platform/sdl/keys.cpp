/*
 * Turns SDL key events into keystrokes, backend commands and characters. key_stroke() passes the
 * scancode and the modifier state to pc::keystroke, and is_chord() uses the same Alt and Ctrl
 * tests, so the two agree on what AltGr means. No function keeps state between calls.
 */
#include "platform/sdl/keys.h"

namespace sdl {

namespace {

// Left Alt is the PC's Alt; right Alt is left to the keyboard layout, which
// types characters with it (AltGr).
bool alt(const SDL_Keysym& key) { return (key.mod & KMOD_LALT) && !(key.mod & KMOD_RALT); }
// On Windows AltGr arrives as left Ctrl plus right Alt, so Ctrl counts only without right Alt;
// otherwise a character typed with AltGr would pass for a Ctrl chord.
bool ctrl(const SDL_Keysym& key) { return (key.mod & KMOD_CTRL) && !(key.mod & KMOD_RALT); }
bool shift(const SDL_Keysym& key) { return key.mod & KMOD_SHIFT; }

// SDL's scancodes are the keys' USB usages, as the PC keyboard's are.
using pc::Key;
// key_stroke() casts the scancode straight to pc::Key, so a value that differed would silently
// give another key.
static_assert(int(Key::a) == SDL_SCANCODE_A && int(Key::z) == SDL_SCANCODE_Z && int(Key::digit1) == SDL_SCANCODE_1 &&
              int(Key::digit0) == SDL_SCANCODE_0 && int(Key::enter) == SDL_SCANCODE_RETURN &&
              int(Key::slash) == SDL_SCANCODE_SLASH && int(Key::semicolon) == SDL_SCANCODE_SEMICOLON &&
              int(Key::f1) == SDL_SCANCODE_F1 && int(Key::f12) == SDL_SCANCODE_F12 &&
              int(Key::insert) == SDL_SCANCODE_INSERT && int(Key::up) == SDL_SCANCODE_UP &&
              int(Key::keypad_divide) == SDL_SCANCODE_KP_DIVIDE && int(Key::keypad1) == SDL_SCANCODE_KP_1 &&
              int(Key::keypad0) == SDL_SCANCODE_KP_0 && int(Key::keypad_period) == SDL_SCANCODE_KP_PERIOD);

pc::Held held(const SDL_Keysym& key) { return {shift(key), ctrl(key), alt(key), bool(key.mod & KMOD_NUM)}; }

// The next code point of UTF-8 text; nothing for a malformed sequence.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& i) {
    // At least this byte is consumed even when the sequence is malformed, which is what ends the
    // loop in text_code_points().
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return std::nullopt;
    // The mask keeps the lead's payload bits: for C3 A9, extra is 1, the mask 0x1F and the lead
    // gives 3; then 3 << 6 | 0x29 is 0xE9.
    char32_t cp = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The offending byte is not consumed, so the next call starts on it: C3 41 drops the C3
        // and still yields 'A'.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace

std::optional<Keystroke> key_stroke(const SDL_Keysym& key) { return pc::keystroke(pc::Key(key.scancode), held(key)); }

bool is_chord(const SDL_Keysym& key) { return alt(key) || ctrl(key); }

std::optional<Command> backend_command(const SDL_Keysym& key) {
    // Either Alt key counts here, unlike in alt() above, so right Alt with Enter switches to full
    // screen too.
    const bool alt = key.mod & KMOD_ALT;
    const bool ctrl_only = (key.mod & KMOD_CTRL) && !alt;
    switch (key.scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        if (alt) return Command::fullscreen;
        break;
    case SDL_SCANCODE_F:
        if (ctrl_only) return Command::look;
        break;
    case SDL_SCANCODE_UP:
        if (ctrl_only) return Command::volume_up;
        break;
    case SDL_SCANCODE_DOWN:
        if (ctrl_only) return Command::volume_down;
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
        // SDL numbers the left and right Ctrl, Shift, Alt and GUI keys in one unbroken run.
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
