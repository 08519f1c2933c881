#include "platform/sdl/keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

SDL_Keysym keysym(SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    SDL_Keysym k{};
    k.scancode = scancode;
    k.mod = mod;
    return k;
}

struct KeyCase {
    const char* name;
    SDL_Scancode key;
    Uint16 mod;
    bool gives;  // a keystroke at all
    unsigned char ascii, scan;
};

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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto stroke = sdl::key_stroke(keysym(c.key, c.mod));
        ASSERT_EQ(stroke.has_value(), c.gives);
        if (c.gives) {
            EXPECT_EQ(stroke->ascii, c.ascii);
            EXPECT_EQ(stroke->scan, c.scan);
        }
    }
}

TEST(SdlKeys, AltEnterIsTheFullscreenToggleOnly) {
    EXPECT_TRUE(sdl::is_fullscreen_toggle(keysym(SDL_SCANCODE_RETURN, KMOD_LALT)));
    EXPECT_TRUE(sdl::is_fullscreen_toggle(keysym(SDL_SCANCODE_KP_ENTER, KMOD_RALT)));
    EXPECT_FALSE(sdl::is_fullscreen_toggle(keysym(SDL_SCANCODE_RETURN)));
    EXPECT_FALSE(sdl::is_fullscreen_toggle(keysym(SDL_SCANCODE_ESCAPE, KMOD_LALT)));
}

struct TextCase {
    const char* name;
    std::string utf8;
    std::u32string code_points;
};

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
