/*
 * Checks the settings text in memory, with no file on disk: read_settings turns text into
 * Preferences and reports the lines it passed over in why, settings_text writes Preferences out,
 * and changed_text edits an existing text by the difference between two Preferences. The tests go
 * from reading, through damaged lines and the [keys] section, to changing, and end with a round
 * trip through all three.
 */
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

// A line that is not a setting changes nothing and is named; the lines
// around it are read.
TEST(SettingsFile, PassesOverADamagedLineAndReadsTheOthers) {
    // Each text has one good mute line beside the damaged ones, which shows that reading goes on
    // past them. Numbers out of range are refused, not clamped or cut: 99999999999 does not fit in
    // 32 bits and gets the same message as 2x.
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"mute = yes\nfullscreen = maybe\n", "line 2: expected yes or no"},
        {"mute = yes\nvolume = 101", "line 2: expected a whole number from 0 to 100"},
        {"volume = -1\nmute = yes", "line 1: expected a whole number from 0 to 100"},
        {"mute = yes\nscale = 99999999999", "line 2: expected a whole number from 0 to 1000"},
        {"scale = 2x\nmute = yes\n", "line 1: expected a whole number from 0 to 1000"},
        {"mute = yes\npicture = stretched", "line 2: expected auto, fill or whole"},
        {"\n\nvolme = 3\nmute = yes",
         "line 3: expected fullscreen, scale, picture, volume, mute, captions, bounce_captions, switches, long_press "
         "or "
         "assisted"},
        {"mute\nmute = yes", "line 1: expected name = value"},
        {"\x89PNG\r\nmute = yes\n\x1a\n", "line 1: expected name = value; line 3: expected name = value"},
        {"volume = loud\nmute = yes\nvolume = 200\n",
         "line 1: expected a whole number from 0 to 100; line 3: expected a whole number from 0 to 100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        prefs::Preferences s;
        // No text has a valid volume, so this must survive; 7 is neither a value tried nor what
        // clamping one would give, 0 or 100.
        s.volume = 7;
        std::string why;
        EXPECT_FALSE(sdl::read_settings(c.text, s, why));
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(s.volume, 7);
        EXPECT_TRUE(s.mute);
    }
}

// The [keys] section maps keys and buttons; a damaged line there or
// elsewhere, an unknown section, and a mapping that leaves a keystroke of the
// game to no key are named, and every other line is read.
TEST(SettingsFile, ReadsThePlayersKeys) {
    prefs::Preferences s;
    std::string why;
    EXPECT_FALSE(
        sdl::read_settings("volume = loud\n[keys]\n W = up  # steer\nspace = y\nq\npad_back = escape\n"
                           "x = fly\n[colours]\nback = blue\n[keys]\nmute = yes\n",
                           s, why));
    EXPECT_EQ(why,
              "line 1: expected a whole number from 0 to 100; line 5: expected key = what it gives; line 7: expected "
              "up, down, left, right, space, y, n, plus, minus, escape, enter, pause, quit, mute, quieter, louder, "
              "screenshot, fullscreen, look or nothing; line 8: expected [keys]; line 11: expected a key (a to z, 0 "
              "to 9, f1 to f12, up, space, keypad4, ...) or a button (pad_south, ..., mouse_left, mouse_middle, "
              "mouse_right); line 4: space = y is "
              "refused: no key would be left to press Space (start, next life)");
    EXPECT_FALSE(s.mute) << "a setting under [keys] is no setting";
    // Letters follow one another in pc::Key, so w is a plus 22; the capital W in the text means
    // the same key.
    EXPECT_EQ(*s.keys.of(pc::Key(int(pc::Key::a) + 'w' - 'a')), pc::PadPress(pc::Keystroke{0, 72}));
    EXPECT_EQ(s.keys.of(pc::Key::space), nullptr);
    EXPECT_EQ(s.keys.press(pc::Button::back), pc::PadPress(pc::Keystroke{27, 1}));
}

// A change touches the one line of its setting, or adds one; comments,
// damaged and unknown lines stay as the player wrote them.
TEST(SettingsFile, AChangeKeepsEveryOtherLine) {
    // Of two volume lines the last good one is changed, as that is the one read: 10 and 20 become
    // 10 and 60, but 20 and loud become 60 and loud. A volume of 100 adds no line where none was
    // read, being what from already holds. A last line without a line end gets one only when
    // another line follows it.
    const struct {
        const char* text;
        int volume;
        bool mute;
        const char* changed;
    } cases[] = {
        {"# mine\nvolume = 50  # quiet\nmute = no\n", 60, false, "# mine\nvolume = 60  # quiet\nmute = no\n"},
        {"fullscreen = sometimes\nvolume = 50\n", 50, true, "fullscreen = sometimes\nvolume = 50\nmute = yes\n"},
        {"colour = blue\n", 60, false, "colour = blue\nvolume = 60\n"},
        {"volume=50", 60, false, "volume=60"},
        {"scale = 2", 100, true, "scale = 2\nmute = yes\n"},
        {"volume = 10\nvolume = 20\n", 60, false, "volume = 10\nvolume = 60\n"},
        {"volume = 20\nvolume = loud\n", 60, false, "volume = 60\nvolume = loud\n"},
        {"volume = 50\r\n", 60, false, "volume = 60\r\n"},
        {"", 60, false, "volume = 60\n"},
        {"# only a comment\n", 100, false, "# only a comment\n"},
        // New settings go before the keys, whose lines stay as they are.
        {"mute = no\n# mine\n[keys]\nw = up\nvolume = 3\n", 60, true,
         "mute = yes\nvolume = 60\n# mine\n[keys]\nw = up\nvolume = 3\n"},
        {"[keys]\nw = up", 60, false, "volume = 60\n[keys]\nw = up"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        prefs::Preferences from, to;
        std::string why;
        // The result is not checked, since some texts hold damaged lines on purpose; from then has
        // what the good lines say, and only volume and mute can differ in to.
        sdl::read_settings(c.text, from, why);
        to = from;
        to.volume = c.volume;
        to.mute = c.mute;
        EXPECT_EQ(sdl::changed_text(c.text, from, to), c.changed);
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
        // These vary with look so that over the three turns each takes two values, and captions
        // and bounce_captions are never both on: one written under the other's name would show.
        s.captions = look == Look::fill;
        s.bounce_captions = look == Look::whole;
        s.assist = look == Look::fill ? 15 : 30;
        s.switches = look != Look::whole;
        ASSERT_EQ(s.keys.read("w", "up"), "");
        ASSERT_EQ(s.keys.read("pad_west", "escape"), "");
        std::string why;
        ASSERT_TRUE(sdl::read_settings(sdl::settings_text(s), back, why)) << why;
        EXPECT_EQ(sdl::settings_text(back), sdl::settings_text(s));
        EXPECT_EQ(back.look, look);
        EXPECT_EQ(sdl::changed_text(sdl::settings_text(s), s, s), sdl::settings_text(s));
        ASSERT_EQ(back.keys.mappings().size(), 2u);
        EXPECT_EQ(*back.keys.of(pc::Key(int(pc::Key::a) + 'w' - 'a')), pc::PadPress(pc::Keystroke{0, 72}));
    }
}

}  // namespace
