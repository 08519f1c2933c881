// A file the game writes gets the mode the player's umask asks for, save
// where that mask would take the owner's own read or write.
#include <sys/stat.h>

#include "platform/io/small_file.h"
#include "tests/harness.h"

namespace {

TEST(IoFileMode, AWrittenFileFollowsTheUmaskButStaysTheOwners) {
    const struct {
        mode_t mask, mode;
    } cases[] = {
        {022, 0644},  {077, 0600},  {0, 0666},
        {027, 0640},  {0777, 0644},  // emscripten's: nobody could read the file back
        {0200, 0644},                // the owner's write taken
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string path = dir.path + "/f" + std::to_string(c.mask);
        const mode_t was = ::umask(c.mask);
        std::string why;
        const bool written = io::replace_file(path, "x\n", why);
        ::umask(was);
        ASSERT_TRUE(written) << why;
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.mode) << std::oct << "umask " << c.mask;
    }
}

}  // namespace
