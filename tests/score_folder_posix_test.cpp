// Where the best ten are kept on POSIX systems.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "program/scores/score_folder.h"

namespace {

TEST(ScoreFolderPosix, LivesInTheUsersDataFolder) {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Copied before the loop, since setenv and unsetenv may invalidate what getenv returned; a
    // std::string cannot be built from null, so null is stored as empty.
    const std::string saved_data = data ? data : "", saved_home = home ? home : "";
    const struct {
        const char *data, *home, *folder;
    } cases[] = {
        {"/d", "/h", "/d/tarvune"},
        {nullptr, "/h", "/h/.local/share/tarvune"},
        {"relative/d", "/h", "/h/.local/share/tarvune"},  // only an absolute path counts
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        c.data ? setenv("XDG_DATA_HOME", c.data, 1) : unsetenv("XDG_DATA_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(scores::folder(), c.folder);
    }
    // The old pointers serve only as null tests here, so a variable that was unset is unset again
    // rather than left as an empty string.
    data ? setenv("XDG_DATA_HOME", saved_data.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    home ? setenv("HOME", saved_home.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
