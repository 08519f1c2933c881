// The settings file on a POSIX system's disk: folders made private to the
// user, a file changed line by line and replaced whole, links written
// through, and what cannot be read or written said and left alone.
#include "platform/system/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/temp_name.h"

namespace {

class SettingsFileDisk : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(mkdtemp(folder_.data()), nullptr); }
    void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + folder_ + "'").c_str()), 0); }
    std::string path(const std::string& name) const { return folder_ + "/" + name; }
    static std::string contents(const std::string& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void write(const std::string& file, const std::string& text) { std::ofstream(file) << text; }

private:
    std::string folder_ = temp_pattern("tarvune-settings");
};

// A change keeps the other settings as the file has them; the folders it
// needs are made, and no temporary file is left beside it.
TEST_F(SettingsFileDisk, KeepingASettingKeepsTheOthers) {
    const std::string file = path("config/tarvune/settings.conf");
    std::string why;
    ASSERT_TRUE(sdl::keep_setting(
        file, [](prefs::Preferences& s) { s.volume = 60; }, why))
        << why;
    ASSERT_TRUE(sdl::keep_setting(
        file, [](prefs::Preferences& s) { s.mute = true; }, why))
        << why;
    prefs::Preferences s;
    ASSERT_TRUE(sdl::load_settings(file, s, why)) << why;
    EXPECT_EQ(s.volume, 60);
    EXPECT_TRUE(s.mute);
    struct stat st;
    ASSERT_EQ(stat(path("config/tarvune").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(std::system(("test $(ls " + path("config/tarvune") + " | wc -l) -eq 1").c_str()), 0)
        << "a temporary file was left";
}

// A damaged line is said and passed over; a change then keeps it and every
// good line of the player's.
TEST_F(SettingsFileDisk, ADamagedLineIsPassedOverAndKept) {
    prefs::Preferences s;
    std::string why;
    EXPECT_TRUE(sdl::load_settings(path("none.conf"), s, why)) << why;
    const std::string file = path("settings.conf");
    write(file, "fullscreen = yes\nvolume = loud\n");
    EXPECT_FALSE(sdl::load_settings(file, s, why));
    EXPECT_EQ(why, file +
                       ", line 2: expected a whole number from 0 to 100 (passed over, and kept in the file; the other "
                       "lines are read)");
    EXPECT_TRUE(s.fullscreen);
    ASSERT_TRUE(sdl::keep_setting(
        file, [](prefs::Preferences& k) { k.mute = true; }, why))
        << why;
    EXPECT_EQ(contents(file), "fullscreen = yes\nvolume = loud\nmute = yes\n");
}

// A new file has its [keys] section; the player's keys there survive a
// damaged line elsewhere and every change the window makes.
TEST_F(SettingsFileDisk, ThePlayersKeysAreKeptThroughADamagedLine) {
    const std::string file = path("settings.conf");
    std::string why;
    ASSERT_TRUE(sdl::keep_setting(
        file, [](prefs::Preferences& k) { k.volume = 40; }, why))
        << why;
    ASSERT_NE(contents(file).find("\n[keys]\n"), std::string::npos);
    std::string text = contents(file);
    text.insert(0, "scale = big\n");
    write(file, text + "w = up\na = left\ns = down\nd = right\npad_west = escape\n");
    ASSERT_TRUE(sdl::keep_setting(
        file, [](prefs::Preferences& k) { k.mute = true; }, why))
        << why;
    prefs::Preferences s;
    EXPECT_FALSE(sdl::load_settings(file, s, why));
    EXPECT_EQ(why, file +
                       ", line 1: expected a whole number from 0 to 1000 (passed over, and kept in the file; the other "
                       "lines are read)");
    EXPECT_EQ(s.volume, 40);
    EXPECT_TRUE(s.mute);
    EXPECT_EQ(s.keys.mappings().size(), 5u);
    EXPECT_EQ(s.keys.press(pc::Button::west), pc::PadPress(pc::Keystroke{27, 1}));
    EXPECT_TRUE(contents(file).ends_with("[keys]\nw = up\na = left\ns = down\nd = right\npad_west = escape\n"));
}

// What cannot be read is said, and never replaced: too large, a FIFO
// (without waiting for a writer), a folder in the way.
TEST_F(SettingsFileDisk, AFileThatCannotBeReadOrWrittenIsSaidAndLeftAsItIs) {
    write(path("blocker"), "");
    std::string why;
    EXPECT_FALSE(sdl::keep_setting(
        path("blocker/tarvune/settings.conf"), [](prefs::Preferences&) {}, why));
    EXPECT_NE(why.find("blocker"), std::string::npos) << why;
    const std::string huge = path("huge.conf");
    write(huge, std::string(100 * 1024, '#'));
    ASSERT_EQ(mkfifo(path("fifo.conf").c_str(), 0600), 0);
    const struct {
        std::string file, why;
    } cases[] = {
        {huge, "too large (more than 64 KiB)"},
        {path("fifo.conf"), "not a regular file"},
    };
    for (const auto& c : cases) {
        prefs::Preferences s;
        EXPECT_FALSE(sdl::load_settings(c.file, s, why));
        EXPECT_EQ(why, c.file + ": " + c.why + "; the defaults are used");
        EXPECT_FALSE(sdl::keep_setting(
            c.file, [](prefs::Preferences& k) { k.mute = true; }, why));
        EXPECT_EQ(why, c.file + ": " + c.why + ", so it is left as it is");
    }
    EXPECT_EQ(contents(huge), std::string(100 * 1024, '#'));
    struct stat st;
    ASSERT_EQ(lstat(path("fifo.conf").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A linked file (a dotfiles folder, say) is changed where the link leads,
// and stays a link; a link to nothing is said.
TEST_F(SettingsFileDisk, ALinkIsWrittenThrough) {
    ASSERT_EQ(mkdir(path("dotfiles").c_str(), 0700), 0);
    write(path("dotfiles/settings.conf"), "# mine\nvolume = 50\n");
    const std::string link = path("settings.conf");
    ASSERT_EQ(symlink("dotfiles/settings.conf", link.c_str()), 0);
    std::string why;
    ASSERT_TRUE(sdl::keep_setting(
        link, [](prefs::Preferences& k) { k.volume = 60; }, why))
        << why;
    EXPECT_EQ(contents(path("dotfiles/settings.conf")), "# mine\nvolume = 60\n");
    struct stat st;
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link is kept";

    const std::string dangling = path("dangling.conf");
    ASSERT_EQ(symlink("nowhere/settings.conf", dangling.c_str()), 0);
    EXPECT_FALSE(sdl::keep_setting(
        dangling, [](prefs::Preferences& k) { k.volume = 60; }, why));
    EXPECT_EQ(
        why, dangling + ": a symbolic link to nothing there (No such file or directory), so the settings are not kept");
}

}  // namespace
