/*
 * Checks how SDL key events and typed text become the keystrokes and commands of the program.
 * Three functions share one SDL_Keysym: key_stroke turns it into an ASCII and scan code pair or
 * nothing, is_chord tells whether its text must be ignored, and backend_command picks out the keys
 * the window layer keeps for itself. Printable characters reach the game by the other path, as
 * UTF-8 that text_code_points decodes, so a key that types text must give no keystroke or it would
 * count twice. The tests are tables of rows, and nothing here opens a window or needs SDL to be
 * started.
 */
#include "platform/sdl/keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The braces zero the fields not set here, so a result can depend on nothing but the scancode and
// the modifiers. The key's symbol stays 0, which means the functions under test have to work from
// the key's position.
SDL_Keysym keysym(SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    SDL_Keysym k{};
    k.scancode = scancode;
    k.mod = mod;
    return k;
}

// One key press and what key_stroke must make of it. Where `gives` is false the two codes are
// never compared, and the tables fill them with 0.
struct KeyCase {
    const char* name;
    SDL_Scancode key;
    Uint16 mod;
    bool gives;  // a keystroke at all
    // An ASCII code of 0 marks an extended key, which the scan code then tells apart: up is 0 and
    // 72, while escape is 27 and 1.
    unsigned char ascii, scan;
};

// N is deduced from the table, so rows can be added without keeping a count.
template <std::size_t N>
void check(const KeyCase (&cases)[N]) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto stroke = sdl::key_stroke(keysym(c.key, c.mod));
        // This has to be an ASSERT: the lines below read through the optional, which must not
        // happen when it is empty. A failure returns from check, so the rows after it are not
        // tried in that run.
        ASSERT_EQ(stroke.has_value(), c.gives);
        if (c.gives) {
            EXPECT_EQ(stroke->ascii, c.ascii);
            EXPECT_EQ(stroke->scan, c.scan);
        }
    }
}

// Keys without Ctrl or Alt. The keypad digits depend on NumLock: keypad 8 gives 0 and 72, the same
// as the up arrow, with NumLock off, but nothing with it on, because the 8 then arrives as text.
// Keypad Enter is not affected and gives 13 and 28 like the main one, here with NumLock on.
TEST(SdlKeys, KeyEventsGiveClassicCodesAndPrintablesGiveNone) {
    const KeyCase cases[] = {
        {"up", SDL_SCANCODE_UP, KMOD_NONE, true, 0, 72},
        {"down", SDL_SCANCODE_DOWN, KMOD_NONE, true, 0, 80},
        {"left", SDL_SCANCODE_LEFT, KMOD_NONE, true, 0, 75},
        {"right", SDL_SCANCODE_RIGHT, KMOD_NONE, true, 0, 77},
        {"keypad up, NumLock off", SDL_SCANCODE_KP_8, KMOD_NONE, true, 0, 72},
        {"keypad left, NumLock off", SDL_SCANCODE_KP_4, KMOD_NONE, true, 0, 75},
        {"keypad 8, NumLock on: a digit, typed as text", SDL_SCANCODE_KP_8, KMOD_NUM, false, 0, 0},
        {"escape", SDL_SCANCODE_ESCAPE, KMOD_NONE, true, 27, 1},
        {"enter", SDL_SCANCODE_RETURN, KMOD_NONE, true, 13, 28},
        {"keypad enter", SDL_SCANCODE_KP_ENTER, KMOD_NUM, true, 13, 28},
        {"backspace", SDL_SCANCODE_BACKSPACE, KMOD_NONE, true, 8, 14},
        {"F1", SDL_SCANCODE_F1, KMOD_NONE, true, 0, 59},
        {"F10", SDL_SCANCODE_F10, KMOD_NONE, true, 0, 68},
        {"F12", SDL_SCANCODE_F12, KMOD_NONE, true, 0, 134},
        {"home", SDL_SCANCODE_HOME, KMOD_NONE, true, 0, 71},
        {"delete", SDL_SCANCODE_DELETE, KMOD_NONE, true, 0, 83},
        {"space: typed as text only", SDL_SCANCODE_SPACE, KMOD_NONE, false, 0, 0},
        {"'=': typed as text only", SDL_SCANCODE_EQUALS, KMOD_LSHIFT, false, 0, 0},
        {"keypad plus: typed as text only", SDL_SCANCODE_KP_PLUS, KMOD_NONE, false, 0, 0},
        {"a letter: typed as text only", SDL_SCANCODE_Y, KMOD_NONE, false, 0, 0},
        {"shift alone", SDL_SCANCODE_LSHIFT, KMOD_NONE, false, 0, 0},
    };
    check(cases);
}

// The function keys run in blocks of ten for F1 to F10: Shift starts at 84, Ctrl at 94 and Alt at
// 104. F11 and F12 lie outside those blocks, as pairs from 133: plain 133 and 134, Shift 135 and
// 136, Ctrl 137 and 138, Alt 139 and 140. Where several modifiers are held Alt is taken first, so
// F1 with all three gives 104.
TEST(SdlKeys, ModifiersGiveTheExtendedCodesOfAPc) {
    // Ctrl with a letter gives its place in the alphabet beside its own scan code, so Z is 26 and
    // 44. Shift reverses NumLock on the keypad: keypad 8 is up only when both or neither are on.
    // The prompt rows follow from the blocks: Shift F6 is 84 + 5 = 89, which is 'Y', and Alt F7 is
    // 104 + 6 = 110, which is 'n'. A change to these codes therefore also changes which keys
    // answer the prompt.
    const KeyCase cases[] = {
        {"shift F1", SDL_SCANCODE_F1, KMOD_LSHIFT, true, 0, 84},
        {"shift F10", SDL_SCANCODE_F10, KMOD_RSHIFT, true, 0, 93},
        {"ctrl F1", SDL_SCANCODE_F1, KMOD_LCTRL, true, 0, 94},
        {"ctrl F10", SDL_SCANCODE_F10, KMOD_RCTRL, true, 0, 103},
        {"alt F1", SDL_SCANCODE_F1, KMOD_LALT, true, 0, 104},
        {"alt F10", SDL_SCANCODE_F10, KMOD_LALT, true, 0, 113},
        {"F11", SDL_SCANCODE_F11, KMOD_NONE, true, 0, 133},
        {"shift F11", SDL_SCANCODE_F11, KMOD_LSHIFT, true, 0, 135},
        {"ctrl F11", SDL_SCANCODE_F11, KMOD_LCTRL, true, 0, 137},
        {"alt F11", SDL_SCANCODE_F11, KMOD_LALT, true, 0, 139},
        {"shift F12", SDL_SCANCODE_F12, KMOD_LSHIFT, true, 0, 136},
        {"ctrl F12", SDL_SCANCODE_F12, KMOD_LCTRL, true, 0, 138},
        {"alt F12", SDL_SCANCODE_F12, KMOD_LALT, true, 0, 140},
        {"alt wins over ctrl and shift", SDL_SCANCODE_F1, KMOD_LALT | KMOD_LCTRL | KMOD_LSHIFT, true, 0, 104},
        {"alt Q: the letter's scan code", SDL_SCANCODE_Q, KMOD_LALT, true, 0, 16},
        {"alt A", SDL_SCANCODE_A, KMOD_LALT, true, 0, 30},
        {"alt M", SDL_SCANCODE_M, KMOD_LALT, true, 0, 50},
        {"alt 1", SDL_SCANCODE_1, KMOD_LALT, true, 0, 120},
        {"alt 0", SDL_SCANCODE_0, KMOD_LALT, true, 0, 129},
        {"alt minus", SDL_SCANCODE_MINUS, KMOD_LALT, true, 0, 130},
        {"alt equals", SDL_SCANCODE_EQUALS, KMOD_LALT, true, 0, 131},
        {"alt escape", SDL_SCANCODE_ESCAPE, KMOD_LALT, true, 0, 1},
        {"ctrl A: a control character", SDL_SCANCODE_A, KMOD_LCTRL, true, 1, 30},
        {"ctrl Z", SDL_SCANCODE_Z, KMOD_RCTRL, true, 26, 44},
        {"ctrl [ is ESC", SDL_SCANCODE_LEFTBRACKET, KMOD_LCTRL, true, 27, 26},
        {"ctrl 2 is the extended NUL", SDL_SCANCODE_2, KMOD_LCTRL, true, 0, 3},
        {"ctrl 1 gives nothing", SDL_SCANCODE_1, KMOD_LCTRL, false, 0, 0},
        {"ctrl enter", SDL_SCANCODE_RETURN, KMOD_LCTRL, true, 10, 28},
        {"ctrl left", SDL_SCANCODE_LEFT, KMOD_LCTRL, true, 0, 115},
        {"ctrl right", SDL_SCANCODE_RIGHT, KMOD_LCTRL, true, 0, 116},
        {"ctrl up", SDL_SCANCODE_UP, KMOD_LCTRL, true, 0, 141},
        {"ctrl down", SDL_SCANCODE_DOWN, KMOD_LCTRL, true, 0, 145},
        {"ctrl home", SDL_SCANCODE_HOME, KMOD_LCTRL, true, 0, 119},
        {"ctrl end", SDL_SCANCODE_END, KMOD_LCTRL, true, 0, 117},
        {"ctrl page up", SDL_SCANCODE_PAGEUP, KMOD_LCTRL, true, 0, 132},
        {"ctrl page down", SDL_SCANCODE_PAGEDOWN, KMOD_LCTRL, true, 0, 118},
        {"alt up", SDL_SCANCODE_UP, KMOD_LALT, true, 0, 152},
        {"shift up: still up", SDL_SCANCODE_UP, KMOD_LSHIFT, true, 0, 72},
        {"shift tab", SDL_SCANCODE_TAB, KMOD_LSHIFT, true, 0, 15},
        {"keypad 5, NumLock off", SDL_SCANCODE_KP_5, KMOD_NONE, true, 0, 76},
        {"ctrl keypad 5", SDL_SCANCODE_KP_5, KMOD_LCTRL | KMOD_NUM, true, 0, 143},
        {"ctrl keypad 8, NumLock on", SDL_SCANCODE_KP_8, KMOD_LCTRL | KMOD_NUM, true, 0, 141},
        {"shift keypad 8, NumLock off: a digit", SDL_SCANCODE_KP_8, KMOD_LSHIFT, false, 0, 0},
        {"shift keypad 8, NumLock on: up", SDL_SCANCODE_KP_8, KMOD_LSHIFT | KMOD_NUM, true, 0, 72},
        {"alt keypad 8: a PC composes a code", SDL_SCANCODE_KP_8, KMOD_LALT, false, 0, 0},
        {"ctrl keypad plus", SDL_SCANCODE_KP_PLUS, KMOD_LCTRL, true, 0, 144},
        {"ctrl keypad minus", SDL_SCANCODE_KP_MINUS, KMOD_LCTRL, true, 0, 142},
        {"ctrl keypad times", SDL_SCANCODE_KP_MULTIPLY, KMOD_LCTRL, true, 0, 150},
        {"ctrl keypad divide", SDL_SCANCODE_KP_DIVIDE, KMOD_LCTRL, true, 0, 149},
        {"alt keypad minus", SDL_SCANCODE_KP_MINUS, KMOD_LALT, true, 0, 74},
        {"alt keypad times", SDL_SCANCODE_KP_MULTIPLY, KMOD_LALT, true, 0, 55},
        {"alt keypad divide", SDL_SCANCODE_KP_DIVIDE, KMOD_LALT, true, 0, 164},
        {"alt enter: the window's", SDL_SCANCODE_RETURN, KMOD_LALT, false, 0, 0},
        {"AltGr Q: the layout's character, typed as text", SDL_SCANCODE_Q, KMOD_RALT, false, 0, 0},
        {"AltGr with ctrl Q, likewise", SDL_SCANCODE_Q, KMOD_RALT | KMOD_LCTRL, false, 0, 0},
        // The prompt upper-cases every code it reads, the second of an extended key too.
        {"alt 2 answers the prompt as y", SDL_SCANCODE_2, KMOD_LALT, true, 0, 'y'},
        {"shift F6 answers it as Y", SDL_SCANCODE_F6, KMOD_LSHIFT, true, 0, 'Y'},
        {"alt F7 answers it as n", SDL_SCANCODE_F7, KMOD_LALT, true, 0, 'n'},
        {"alt keypad plus answers it as N", SDL_SCANCODE_KP_PLUS, KMOD_LALT, true, 0, 'N'},
    };
    check(cases);
}

// A chord's text has to be dropped because key_stroke already answers for the key: Ctrl+A gives 1
// and 30, and Alt with keypad plus gives 0 and 78. Shift makes no chord, since a shifted letter is
// still typed.
TEST(SdlKeys, CtrlAndAltMakeAChordWhoseTextIsNotTyped) {
    EXPECT_TRUE(sdl::is_chord(keysym(SDL_SCANCODE_A, KMOD_LCTRL)));
    EXPECT_TRUE(sdl::is_chord(keysym(SDL_SCANCODE_KP_PLUS, KMOD_LALT)));
    EXPECT_FALSE(sdl::is_chord(keysym(SDL_SCANCODE_A, KMOD_LSHIFT)));
    EXPECT_FALSE(sdl::is_chord(keysym(SDL_SCANCODE_Q, KMOD_RALT))) << "AltGr types the layout's characters";
    // Right Alt outweighs Ctrl, since some systems report AltGr as the two together. Taking this
    // for a chord would lose characters that some layouts have only on AltGr, and key_stroke gives
    // nothing for the same press.
    EXPECT_FALSE(sdl::is_chord(keysym(SDL_SCANCODE_Q, KMOD_RALT | KMOD_LCTRL)));
}

// The modifiers must fit as well as the key. Shift is ignored, so Ctrl+Shift+M still mutes, but
// Alt beside Ctrl cancels a Ctrl command. Fullscreen takes either Alt, although key_stroke treats
// the right one as AltGr. The two functions overlap: Ctrl+Up is volume_up here and 0 and 141
// there, so a caller has to ask for the command first if the key is not to reach the game too.
TEST(SdlKeys, TheBackendTakesItsOwnKeysAndNoOther) {
    using sdl::Command;
    const struct {
        const char* name;
        SDL_Scancode key;
        Uint16 mod;
        // Empty means the backend leaves the key alone and it goes on to the game.
        std::optional<Command> command;
    } cases[] = {
        {"Alt+Enter", SDL_SCANCODE_RETURN, KMOD_LALT, Command::fullscreen},
        {"right Alt+keypad Enter", SDL_SCANCODE_KP_ENTER, KMOD_RALT, Command::fullscreen},
        {"Enter alone is the game's", SDL_SCANCODE_RETURN, KMOD_NONE, std::nullopt},
        {"Alt+ESC is the game's", SDL_SCANCODE_ESCAPE, KMOD_LALT, std::nullopt},
        {"Ctrl+F", SDL_SCANCODE_F, KMOD_LCTRL, Command::look},
        {"Ctrl+Up", SDL_SCANCODE_UP, KMOD_LCTRL, Command::volume_up},
        {"Ctrl+Down", SDL_SCANCODE_DOWN, KMOD_RCTRL, Command::volume_down},
        {"Ctrl+Alt+Down is the game's", SDL_SCANCODE_DOWN, KMOD_LCTRL | KMOD_LALT, std::nullopt},
        {"Ctrl+Left is the game's", SDL_SCANCODE_LEFT, KMOD_LCTRL, std::nullopt},
        {"Ctrl+M", SDL_SCANCODE_M, KMOD_RCTRL, Command::mute},
        {"Ctrl+Shift+M", SDL_SCANCODE_M, KMOD_LCTRL | KMOD_LSHIFT, Command::mute},
        {"M alone types a letter", SDL_SCANCODE_M, KMOD_NONE, std::nullopt},
        {"Ctrl+Alt+M is not mute", SDL_SCANCODE_M, KMOD_LCTRL | KMOD_LALT, std::nullopt},
        {"Pause", SDL_SCANCODE_PAUSE, KMOD_NONE, Command::pause},
        {"F12", SDL_SCANCODE_F12, KMOD_NONE, Command::screenshot},
        {"Shift+F12", SDL_SCANCODE_F12, KMOD_LSHIFT, Command::screenshot},
        {"PrintScreen", SDL_SCANCODE_PRINTSCREEN, KMOD_NONE, Command::screenshot},
        {"F11 is the game's", SDL_SCANCODE_F11, KMOD_NONE, std::nullopt},
        {"an arrow is the game's", SDL_SCANCODE_UP, KMOD_NONE, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing the optionals whole covers a wrong command, a missing one and an unwanted one
        // without reading an empty value.
        EXPECT_EQ(sdl::backend_command(keysym(c.key, c.mod)), c.command);
    }
}

struct TextCase {
    const char* name;
    std::string utf8;
    std::u32string code_points;
};

// Decoding resumes at the first byte that can start a character. In the malformed row C3 wants a
// continuation byte, finds 'a' and is dropped alone, then the stray 80 is dropped, which leaves
// "az". That row's literal is split after \xC3 because a hex escape would otherwise take in the
// 'a' as another digit. The euro sign is kept although its row says the code page lacks it, so
// fitting characters to a code page is no part of this step.
TEST(SdlKeys, TextGivesItsCharactersAndDropsMalformedBytes) {
    const TextCase cases[] = {
        {"plus", "+", U"+"},
        {"space", " ", U" "},
        {"two letters", "yN", U"yN"},
        {"accented letters", "\xC3\xA9\xC3\xB1", U"\u00E9\u00F1"},
        {"a character code page 437 lacks", "\xE2\x82\xAC", U"\u20AC"},
        {"malformed bytes are dropped, the rest kept",
         "\xC3"
         "a\x80z",
         U"az"},
        {"a truncated sequence", "a\xE2\x82", U"a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<char32_t> got = sdl::text_code_points(c.utf8);
        EXPECT_EQ(std::u32string(got.begin(), got.end()), c.code_points);
    }
}

}  // namespace
