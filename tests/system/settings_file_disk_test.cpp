// The settings file on a POSIX system's disk: folders made private to the
// user, a file replaced whole, a folder that cannot be written.
#include "platform/system/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class SettingsFileDisk : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(mkdtemp(folder_), nullptr); }
    void TearDown() override { ASSERT_EQ(std::system(("rm -rf " + std::string(folder_)).c_str()), 0); }
    std::string path(const std::string& name) const { return std::string(folder_) + "/" + name; }
    static std::string contents(const std::string& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void write(const std::string& file, const std::string& text) { std::ofstream(file) << text; }

private:
    char folder_[32] = "/tmp/tarvune-settings-XXXXXX";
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

TEST_F(SettingsFileDisk, AMissingFileIsTheDefaultsAndADamagedOneIsReplaced) {
    prefs::Preferences s;
    std::string why;
    EXPECT_TRUE(sdl::load_settings(path("none.conf"), s, why)) << why;
    const std::string file = path("settings.conf");
    write(file, "fullscreen = yes\nvolume = loud\n");
    EXPECT_FALSE(sdl::load_settings(file, s, why));
    EXPECT_EQ(why, file + ", line 2: expected a whole number from 0 to 100");
    EXPECT_FALSE(s.fullscreen);
    ASSERT_TRUE(sdl::keep_setting(
        file, [](prefs::Preferences& k) { k.mute = true; }, why))
        << why;
    EXPECT_EQ(contents(file).find("volume = loud"), std::string::npos);
    ASSERT_TRUE(sdl::load_settings(file, s, why)) << why;
    EXPECT_TRUE(s.mute);
    EXPECT_FALSE(s.fullscreen) << "a damaged file's other lines are not taken";
}

TEST_F(SettingsFileDisk, AFileThatCannotBeWrittenIsSaid) {
    write(path("blocker"), "");
    std::string why;
    EXPECT_FALSE(sdl::keep_setting(
        path("blocker/tarvune/settings.conf"), [](prefs::Preferences&) {}, why));
    EXPECT_NE(why.find("blocker"), std::string::npos) << why;
    write(path("huge.conf"), std::string(100 * 1024, '#'));
    prefs::Preferences s;
    EXPECT_FALSE(sdl::load_settings(path("huge.conf"), s, why));
    EXPECT_EQ(why, path("huge.conf") + ": too large (more than 64 KiB)");
}

}  // namespace
