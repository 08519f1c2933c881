/*
 * Checks that settings text is parsed, refused and written back consistently, first on strings and
 * then on real files. The string tests hand text straight to read_settings and compare the fields
 * or the message in why. The disk tests each work in a fresh temporary folder, where keep_setting
 * changes a file through a callback and load_settings reads the result back.
 */
#include "platform/sdl/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using sdl::Look;

TEST(SettingsFile, ReadsWhatAPersonWrites) {
    sdl::Settings s;
    std::string why;
    ASSERT_TRUE(
        sdl::read_settings("# mine\n\n  fullscreen = yes  \r\nscale=3\npicture = fill # sharp\n"
                           "volume = 0\nmute = yes\nvolume = 45\n",
                           s, why))
        << why;
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.scale, 3);
    EXPECT_EQ(s.look, Look::fill);
    // Volume is given twice, 0 and then 45, so a parser that kept the first would fail here.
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
        sdl::Settings s;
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
        sdl::Settings s, back;
        s.fullscreen = true;
        s.scale = 2;
        s.look = look;
        s.volume = 30;
        s.mute = true;
        std::string why;
        ASSERT_TRUE(sdl::read_settings(sdl::settings_text(s), back, why)) << why;
        EXPECT_EQ(sdl::settings_text(back), sdl::settings_text(s));
        // Checked directly as well, since two looks written with the same word would pass the text
        // comparison.
        EXPECT_EQ(back.look, look);
    }
}

class SettingsFileOnDisk : public testing::Test {
protected:
    // mkdtemp fills in the X's of folder_ in place, so path() names a real folder only after this.
    void SetUp() override { ASSERT_NE(mkdtemp(folder_), nullptr); }
    void TearDown() override { ASSERT_EQ(std::system(("rm -rf " + std::string(folder_)).c_str()), 0); }
    std::string path(const std::string& name) const { return std::string(folder_) + "/" + name; }
    static std::string contents(const std::string& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call reads it.
    static void write(const std::string& file, const std::string& text) { std::ofstream(file) << text; }

private:
    // Writable because mkdtemp edits it; the 28 characters and their terminating zero fit in 32.
    char folder_[32] = "/tmp/tarvune-settings-XXXXXX";
};

// A change keeps the other settings as the file has them; the folders it
// needs are made, and no temporary file is left beside it.
TEST_F(SettingsFileOnDisk, KeepingASettingKeepsTheOthers) {
    const std::string file = path("config/tarvune/settings.conf");
    std::string why;
    ASSERT_TRUE(sdl::keep_setting(
        file, [](sdl::Settings& s) { s.volume = 60; }, why))
        << why;
    // This callback sets only mute, so the 60 checked below must have come from the file.
    ASSERT_TRUE(sdl::keep_setting(
        file, [](sdl::Settings& s) { s.mute = true; }, why))
        << why;
    sdl::Settings s;
    ASSERT_TRUE(sdl::load_settings(file, s, why)) << why;
    EXPECT_EQ(s.volume, 60);
    EXPECT_TRUE(s.mute);
    struct stat st;
    ASSERT_EQ(stat(path("config/tarvune").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(std::system(("test $(ls " + path("config/tarvune") + " | wc -l) -eq 1").c_str()), 0)
        << "a temporary file was left";
}

TEST_F(SettingsFileOnDisk, AMissingFileIsTheDefaultsAndADamagedOneIsReplaced) {
    sdl::Settings s;
    std::string why;
    EXPECT_TRUE(sdl::load_settings(path("none.conf"), s, why)) << why;
    const std::string file = path("settings.conf");
    write(file, "fullscreen = yes\nvolume = loud\n");
    EXPECT_FALSE(sdl::load_settings(file, s, why));
    EXPECT_EQ(why, file + ", line 2: expected a whole number from 0 to 100");
    EXPECT_FALSE(s.fullscreen);
    // The change starts from defaults, not from the lines that did parse, so fullscreen = yes is
    // dropped.
    ASSERT_TRUE(sdl::keep_setting(
        file, [](sdl::Settings& k) { k.mute = true; }, why))
        << why;
    EXPECT_EQ(contents(file).find("volume = loud"), std::string::npos);
    ASSERT_TRUE(sdl::load_settings(file, s, why)) << why;
    EXPECT_TRUE(s.mute);
    EXPECT_FALSE(s.fullscreen) << "a damaged file's other lines are not taken";
}

TEST_F(SettingsFileOnDisk, AFileThatCannotBeWrittenIsSaid) {
    // A plain file where a folder is needed stops even root, which a permission bit would not.
    write(path("blocker"), "");
    std::string why;
    EXPECT_FALSE(sdl::keep_setting(
        path("blocker/tarvune/settings.conf"), [](sdl::Settings&) {}, why));
    EXPECT_NE(why.find("blocker"), std::string::npos) << why;
    // 102400 bytes of one comment line: the content is harmless, so only the size can cause the
    // refusal.
    write(path("huge.conf"), std::string(100 * 1024, '#'));
    sdl::Settings s;
    EXPECT_FALSE(sdl::load_settings(path("huge.conf"), s, why));
    EXPECT_NE(why.find("larger than"), std::string::npos) << why;
}

}  // namespace
