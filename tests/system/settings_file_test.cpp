#include "platform/system/settings_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using prefs::Look;

TEST(SettingsFile, ReadsWhatAPersonWrites) {
    prefs::Preferences s;
    std::string why;
    ASSERT_TRUE(
        sdl::read_settings("# mine\n\n  fullscreen = yes  \r\nscale=3\npicture = fill # sharp\n"
                           "volume = 0\nmute = yes\nvolume = 45\n",
                           s, why))
        << why;
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.scale, 3);
    EXPECT_EQ(s.look, Look::fill);
    EXPECT_EQ(s.volume, 45) << "the last line of a name wins";
    EXPECT_TRUE(s.mute);
    EXPECT_TRUE(s.focus_pause) << "what the file cannot hold stays";
}

// A damaged file changes nothing, and says which line is wrong.
TEST(SettingsFile, RefusesADamagedFileWhole) {
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"mute = yes\nfullscreen = maybe\n", "line 2: expected yes or no"},
        {"volume = 101", "line 1: expected a whole number from 0 to 100"},
        {"volume = -1", "line 1: expected a whole number from 0 to 100"},
        {"scale = 99999999999", "line 1: expected a whole number from 0 to 1000"},
        {"scale = 2x", "line 1: expected a whole number from 0 to 1000"},
        {"picture = stretched", "line 1: expected auto, fill or whole"},
        {"\n\nvolme = 3", "line 3: expected fullscreen, scale, picture, volume or mute"},
        {"mute", "line 1: expected name = value"},
        {"\x89PNG\r\n\x1a\n", "line 1: expected name = value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        prefs::Preferences s;
        s.volume = 7;
        std::string why;
        EXPECT_FALSE(sdl::read_settings(c.text, s, why));
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(s.volume, 7);
        EXPECT_FALSE(s.mute);
    }
}

TEST(SettingsFile, ItsTextReadsBackTheSame) {
    for (Look look : {Look::automatic, Look::fill, Look::whole}) {
        prefs::Preferences s, back;
        s.fullscreen = true;
        s.scale = 2;
        s.look = look;
        s.volume = 30;
        s.mute = true;
        std::string why;
        ASSERT_TRUE(sdl::read_settings(sdl::settings_text(s), back, why)) << why;
        EXPECT_EQ(sdl::settings_text(back), sdl::settings_text(s));
        EXPECT_EQ(back.look, look);
    }
}

}  // namespace
