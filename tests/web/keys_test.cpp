// The page's keys (KeyboardEvent.code and what is held) as the keystrokes
// the desktop gives for the same keys.
#include "platform/web/keys.h"

#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Held is filled by position: shift, ctrl, alt, then Num Lock. A reordering of its bool fields
// would still compile but change what each of these constants holds down.
constexpr pc::Held kNone{}, kShift{true}, kCtrl{false, true}, kAlt{false, false, true},
    kNumLock{false, false, false, true};

// One row of the table: a key with what is held, and the keystroke it must give, or nullopt where
// it must give none.
struct Case {
    const char* code;
    pc::Held held;
    std::optional<pc::Keystroke> stroke;
};

// The zero first code marks the key as extended, and the second code tells which key it is:
// ArrowUp is 0, 72.
constexpr pc::Keystroke extended(unsigned char scan) { return {0, scan}; }

// The keys the game reads, and the extended keys whose second code answers
// one of its waits: Shift+F6 is 0, 89 ('Y'), Alt+D is 0, 32 (' ').
TEST(WebKeys, KeysGiveTheDesktopsCodes) {
    // A code appears in several rows where what is held changes the answer: Numpad8 alone gives
    // the up arrow's 72, but with Num Lock or Alt it gives nothing. Alt with a digit counts up
    // from 1, and 0 comes after 9, so Digit2 is 121 and Digit0 is 129. "Key", "KeyAA", "F0" and
    // "F13" are near misses, which must not be taken for a letter or a function key.
    const Case cases[] = {
        {"Escape", kNone, pc::Keystroke{27, 1}},
        {"Enter", kNone, pc::Keystroke{13, 28}},
        {"Backspace", kCtrl, pc::Keystroke{127, 14}},
        {"ArrowUp", kNone, extended(72)},
        {"ArrowLeft", kShift, extended(75)},
        {"ArrowRight", kCtrl, extended(116)},
        {"Numpad8", kNone, extended(72)},
        {"Numpad8", kNumLock, std::nullopt},
        {"Numpad8", kAlt, std::nullopt},
        {"F1", kNone, extended(59)},
        {"F6", kShift, extended(89)},
        {"F7", kAlt, extended(110)},
        {"F10", kCtrl, extended(103)},
        {"F12", kAlt, extended(140)},
        {"KeyD", kAlt, extended(32)},
        {"KeyX", kAlt, extended(45)},
        {"KeyA", kCtrl, pc::Keystroke{1, 30}},
        {"Digit2", kAlt, extended(121)},
        {"Digit0", kAlt, extended(129)},
        {"Digit6", kCtrl, pc::Keystroke{30, 7}},
        {"BracketRight", kAlt, extended(27)},
        {"NumpadAdd", kAlt, extended(78)},
        {"NumpadSubtract", kCtrl, extended(142)},
        {"Space", kCtrl, pc::Keystroke{32, 57}},
        // Characters arrive as text; modifiers and unknown keys give nothing.
        {"KeyA", kNone, std::nullopt},
        {"KeyA", kShift, std::nullopt},
        {"Digit2", kNone, std::nullopt},
        {"Space", kNone, std::nullopt},
        {"ShiftLeft", kShift, std::nullopt},
        {"Pause", kNone, std::nullopt},
        {"Key", kAlt, std::nullopt},
        {"KeyAA", kAlt, std::nullopt},
        {"F13", kNone, std::nullopt},
        {"F0", kNone, std::nullopt},
        {"", kNone, std::nullopt},
    };
    for (const Case& c : cases) {
        // The rows share the assertions below, so a failure message needs the code to tell which
        // key it was.
        SCOPED_TRACE(c.code);
        const auto stroke = web::key_stroke(c.code, c.held);
        // From here on both sides hold a keystroke or neither does, which lets the single check of
        // stroke below guard c.stroke too. A mismatch ends the whole test, so the rows after it
        // are not tried.
        ASSERT_EQ(stroke.has_value(), c.stroke.has_value());
        if (!stroke) continue;
        EXPECT_EQ(stroke->ascii, c.stroke->ascii);
        EXPECT_EQ(stroke->scan, c.stroke->scan);
    }
}

// Every key the page names is the key SDL names with the same USB usage:
// the page and the window give one table's codes for one key.
TEST(WebKeys, EveryCodeIsTheDesktopsKey) {
    // Letters are sampled at the two ends of their run, and digits and function keys also where a
    // run could break: 0 follows 9 in USB order, on the main row and on the keypad, and F10 is the
    // first name with two digits. The punctuation, editing and arrow keys have no such run in
    // their names, so they are listed one by one.
    const struct {
        const char* code;
        SDL_Scancode scancode;
    } keys[] = {
        {"KeyA", SDL_SCANCODE_A},
        {"KeyZ", SDL_SCANCODE_Z},
        {"Digit1", SDL_SCANCODE_1},
        {"Digit9", SDL_SCANCODE_9},
        {"Digit0", SDL_SCANCODE_0},
        {"Numpad1", SDL_SCANCODE_KP_1},
        {"Numpad9", SDL_SCANCODE_KP_9},
        {"Numpad0", SDL_SCANCODE_KP_0},
        {"F1", SDL_SCANCODE_F1},
        {"F9", SDL_SCANCODE_F9},
        {"F10", SDL_SCANCODE_F10},
        {"F12", SDL_SCANCODE_F12},
        {"Enter", SDL_SCANCODE_RETURN},
        {"Escape", SDL_SCANCODE_ESCAPE},
        {"Backspace", SDL_SCANCODE_BACKSPACE},
        {"Tab", SDL_SCANCODE_TAB},
        {"Space", SDL_SCANCODE_SPACE},
        {"Minus", SDL_SCANCODE_MINUS},
        {"Equal", SDL_SCANCODE_EQUALS},
        {"BracketLeft", SDL_SCANCODE_LEFTBRACKET},
        {"BracketRight", SDL_SCANCODE_RIGHTBRACKET},
        {"Backslash", SDL_SCANCODE_BACKSLASH},
        {"Semicolon", SDL_SCANCODE_SEMICOLON},
        {"Quote", SDL_SCANCODE_APOSTROPHE},
        {"Backquote", SDL_SCANCODE_GRAVE},
        {"Comma", SDL_SCANCODE_COMMA},
        {"Period", SDL_SCANCODE_PERIOD},
        {"Slash", SDL_SCANCODE_SLASH},
        {"Insert", SDL_SCANCODE_INSERT},
        {"Home", SDL_SCANCODE_HOME},
        {"PageUp", SDL_SCANCODE_PAGEUP},
        {"Delete", SDL_SCANCODE_DELETE},
        {"End", SDL_SCANCODE_END},
        {"PageDown", SDL_SCANCODE_PAGEDOWN},
        {"ArrowRight", SDL_SCANCODE_RIGHT},
        {"ArrowLeft", SDL_SCANCODE_LEFT},
        {"ArrowDown", SDL_SCANCODE_DOWN},
        {"ArrowUp", SDL_SCANCODE_UP},
        {"NumpadDivide", SDL_SCANCODE_KP_DIVIDE},
        {"NumpadMultiply", SDL_SCANCODE_KP_MULTIPLY},
        {"NumpadSubtract", SDL_SCANCODE_KP_MINUS},
        {"NumpadAdd", SDL_SCANCODE_KP_PLUS},
        {"NumpadEnter", SDL_SCANCODE_KP_ENTER},
        {"NumpadDecimal", SDL_SCANCODE_KP_PERIOD},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.code);
        const auto key = web::pc_key(k.code);
        // An empty result must stop the test here, because the next line dereferences it.
        ASSERT_TRUE(key);
        // The two sides are compared as plain numbers, so pc_key has to return SDL's own value: 4
        // for KeyA.
        EXPECT_EQ(int(*key), int(k.scancode));
    }
}

}  // namespace
