// The one answer to where the game's files go, on a freedesktop.org
// desktop: only absolute paths count, HOME's as much as XDG's, so the
// settings and the best ten are both kept or both not; a FIFO as
// user-dirs.dirs is passed over without waiting.
#include "platform/system/folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace {

// Each of the variables the tests set. SetUp saves them, set() clears them before it applies a
// case and TearDown puts them back, so what the machine has in them reaches no case. A variable
// newly used in a case must be added here too, or set() leaves it behind for the next one.
const char* const kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_PICTURES_DIR"};

class SystemFolders : public testing::Test {
protected:
    void SetUp() override {
        // A variable that is not set gets no entry in saved_, so TearDown can tell it from one set
        // to an empty string.
        for (const char* name : kVariables)
            if (const char* value = std::getenv(name)) saved_[name] = value;
        ASSERT_NE(mkdtemp(home_), nullptr);
    }
    void TearDown() override {
        for (const char* name : kVariables) saved_.count(name) ? setenv(name, saved_[name].c_str(), 1) : unsetenv(name);
        std::filesystem::remove_all(home_);
    }
    // Sets each variable, or unsets it for nullopt.
    static void set(const std::map<std::string, std::optional<std::string>>& values) {
        // Without this a case that gives only HOME would still have the XDG values of the case
        // before it.
        for (const char* name : kVariables) unsetenv(name);
        for (const auto& [name, value] : values)
            if (value) setenv(name.c_str(), value->c_str(), 1);
    }
    std::string home() const { return home_; }

private:
    std::map<std::string, std::string> saved_;
    // mkdtemp writes the folder's real name over the XXXXXX in place, so this has to be a writable
    // array; the 24 characters and their ending zero fit its 32.
    char home_[32] = "/tmp/tarvune-home-XXXXXX";
};

TEST_F(SystemFolders, SettingsAndTheBestTenGoWhereAbsolutePathsSay) {
    const struct {
        const char* what;
        std::map<std::string, std::optional<std::string>> values;
        const char *settings, *data;
    } cases[] = {
        {"the home's", {{"HOME", "/h"}}, "/h/.config/tarvune", "/h/.local/share/tarvune"},
        {"XDG's", {{"HOME", "/h"}, {"XDG_CONFIG_HOME", "/c"}, {"XDG_DATA_HOME", "/d"}}, "/c/tarvune", "/d/tarvune"},
        {"relative XDG",
         {{"HOME", "/h"}, {"XDG_CONFIG_HOME", "c"}, {"XDG_DATA_HOME", "./d"}},
         "/h/.config/tarvune",
         "/h/.local/share/tarvune"},
        {"XDG without a home", {{"XDG_CONFIG_HOME", "/c"}, {"XDG_DATA_HOME", "/d"}}, "/c/tarvune", "/d/tarvune"},
        {"a relative home", {{"HOME", "."}}, "", ""},
        {"a relative home and XDG", {{"HOME", "h"}, {"XDG_CONFIG_HOME", "c"}, {"XDG_DATA_HOME", "d"}}, "", ""},
        {"an empty home", {{"HOME", ""}}, "", ""},
        {"no home", {}, "", ""},
    };
    for (const auto& c : cases) {
        set(c.values);
        EXPECT_EQ(sdl::settings_folder(), c.settings) << c.what;
        EXPECT_EQ(sdl::data_folder(), c.data) << c.what;
    }
}

TEST_F(SystemFolders, PicturesGoWhereAnAbsolutePathSays) {
    const std::string config = home() + "/.config";
    // Only Bilder is made; Pictures is expected as the fallback though it is not there.
    std::filesystem::create_directories(home() + "/Bilder");
    std::filesystem::create_directories(config);
    const struct {
        const char* what;
        std::map<std::string, std::optional<std::string>> values;
        const char* user_dirs;  // nullptr: none; "": a FIFO
        std::string pictures;
    } cases[] = {
        {"XDG_PICTURES_DIR", {{"HOME", home()}, {"XDG_PICTURES_DIR", "/srv/shots"}}, nullptr, "/srv/shots"},
        {"user-dirs.dirs", {{"HOME", home()}}, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home() + "/Bilder"},
        {"a relative XDG_PICTURES_DIR",
         {{"HOME", home()}, {"XDG_PICTURES_DIR", "shots"}},
         nullptr,
         home() + "/Pictures"},
        {"a FIFO as user-dirs.dirs", {{"HOME", home()}}, "", home() + "/Pictures"},
        {"a relative home", {{"HOME", "."}, {"XDG_PICTURES_DIR", "shots"}}, nullptr, ""},
    };
    for (const auto& c : cases) {
        // The cases share one folder: the file left from the second would answer for the third,
        // which expects Pictures, and mkfifo fails on a name that is taken. Removing a name that
        // is not there is no error.
        std::filesystem::remove(config + "/user-dirs.dirs");
        if (c.user_dirs && *c.user_dirs) std::ofstream(config + "/user-dirs.dirs") << c.user_dirs;
        // Nobody writes to this FIFO, so a plain blocking open for reading would hang the test
        // rather than fail it.
        if (c.user_dirs && !*c.user_dirs) {
            ASSERT_EQ(mkfifo((config + "/user-dirs.dirs").c_str(), 0600), 0);
        }
        set(c.values);
        EXPECT_EQ(sdl::pictures_folder(), c.pictures) << c.what;
    }
}

TEST_F(SystemFolders, MakesFoldersPrivateAndSaysWhichCannotBe) {
    std::string why;
    const std::string made = home() + "/a/b/tarvune";
    ASSERT_TRUE(sdl::make_folders(made, why)) << why;
    ASSERT_TRUE(sdl::make_folders(made, why)) << "a folder that is there is made";
    struct stat st;
    ASSERT_EQ(stat((home() + "/a").c_str(), &st), 0);
    // The outermost new folder is checked, as a parent made on the way must be private too; the
    // mask drops the file type bits from st_mode.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    std::ofstream(home() + "/file") << "in the way";
    // The file stands first in the place of a parent, then in that of the folder itself; both
    // times the message names the whole path asked for.
    EXPECT_FALSE(sdl::make_folders(home() + "/file/tarvune", why));
    EXPECT_EQ(why, home() + "/file/tarvune: Not a directory");
    EXPECT_FALSE(sdl::make_folders(home() + "/file", why));
    EXPECT_EQ(why, home() + "/file: Not a directory");
}

}  // namespace
