// The one reader and writer of small files: only a regular file is read,
// never waiting on anything else; a replacement is in place only once it
// is on the disk whole, and what it replaces is kept when it is not.
#include "platform/io/small_file.h"

#include <cstdlib>
#include <filesystem>

#include "platform/io/file.h"
#include "program/scores/score_folder.h"
#include "tests/harness.h"

namespace {

TEST(IoSmallFile, ReadsOnlyARegularFileWithinItsLimit) {
    TempDir dir;
    const std::string fifo = not_a_regular_file(dir.path + "/fifo");
    const struct {
        const char* name;
        std::string path;
        std::size_t limit;
        bool ok;
        std::string said;  // the text read, or why not
    } cases[] = {
        {"a file", dir.file("a", "volume = 50\n"), 64, true, "volume = 50\n"},
        {"an empty file", dir.file("empty", ""), 64, true, ""},
        {"a file of the limit", dir.file("full", std::string(64, 'x')), 64, true, std::string(64, 'x')},
        {"a byte too many", dir.file("over", std::string(65, 'x')), 64, false, "too large (more than 64 bytes)"},
        {"in KiB", dir.file("big", std::string(2049, 'x')), 2048, false, "too large (more than 2 KiB)"},
        {"missing", dir.path + "/none", 64, false, "No such file or directory"},
        {"a folder", dir.path, 64, false, "not a regular file"},
        {"a FIFO or device", fifo, 64, false, "not a regular file"},
    };
    for (const auto& c : cases) {
        std::string text = "old", why;
        EXPECT_EQ(io::read_file(c.path, c.limit, text, why), c.ok) << c.name;
        EXPECT_EQ(c.ok ? text : why, c.said) << c.name;
    }
    // A huge file is refused by its size, never read.
    const std::string huge = dir.file("huge", "");
    std::filesystem::resize_file(huge, std::uintmax_t(1) << 30);
    std::string text, why;
    EXPECT_FALSE(io::read_file(huge, 16 << 20, text, why));
    EXPECT_EQ(why, "too large (more than 16 MiB)");
}

// The file at the target's name is the old one until finish(), then the
// new one whole; no temporary is left either way.
TEST(IoSmallFile, AReplacementIsInPlaceOnlyOnceFinished) {
    TempDir dir;
    const std::string target = dir.file("scores", "old\n");
    std::string why;
    {
        io::Writer file;
        ASSERT_TRUE(file.replace(target, "new ", why)) << why;
        ASSERT_TRUE(file.append("text\n"));
        EXPECT_EQ(contents(target), "old\n");
        EXPECT_EQ(entry_count(dir.path), 2u);
    }
    EXPECT_EQ(contents(target), "old\n") << "a replacement never finished is not put in place";
    EXPECT_EQ(entry_count(dir.path), 1u) << "nor left beside it";

    io::Writer file;
    ASSERT_TRUE(file.replace(target, "new ", why)) << why;
    ASSERT_TRUE(file.append("text\n"));
    ASSERT_TRUE(file.finish(why)) << why;
    EXPECT_EQ(contents(target), "new text\n");
    EXPECT_EQ(entry_count(dir.path), 1u);
    ASSERT_TRUE(io::replace_file(dir.path + "/fresh", "made\n", why)) << why;
    EXPECT_EQ(contents(dir.path + "/fresh"), "made\n");

    // Put in place at once, as a recording is.
    io::Writer early;
    ASSERT_TRUE(early.replace(target, "early\n", why)) << why;
    ASSERT_TRUE(early.place(why)) << why;
    EXPECT_EQ(contents(target), "early\n");
    ASSERT_TRUE(early.append("more\n"));
    ASSERT_TRUE(early.finish(why)) << why;
    EXPECT_EQ(contents(target), "early\nmore\n");
}

TEST(IoSmallFile, ReplacesOnlyARegularFileAndCreatesOnlyANewOne) {
    TempDir dir;
    const std::string taken = dir.file("taken", "theirs");
    std::string why;
    io::Writer file;
    EXPECT_FALSE(file.create_new(taken, "mine", why));
    EXPECT_EQ(why, "File exists");
    EXPECT_EQ(contents(taken), "theirs");
    const std::string fifo = not_a_regular_file(dir.path + "/fifo");
    const std::size_t files = entry_count(dir.path);
    for (const std::string& path : {dir.path, fifo}) {
        EXPECT_FALSE(file.replace(path, "mine", why)) << path;
        EXPECT_EQ(why, "not a regular file (only a regular file is replaced)") << path;
    }
    EXPECT_EQ(entry_count(dir.path), files) << "no temporary made";

    // remove() takes away what it made, never a file that took its name.
    ASSERT_TRUE(file.create_new(dir.path + "/mine", "mine", why)) << why;
    file.remove();
    EXPECT_FALSE(std::filesystem::exists(dir.path + "/mine"));
    ASSERT_TRUE(file.create_new(dir.path + "/moved", "mine", why)) << why;
    std::filesystem::rename(dir.path + "/moved", dir.path + "/elsewhere");
    dir.file("moved", "theirs");
    file.remove();
    EXPECT_EQ(contents(dir.path + "/moved"), "theirs");
}

// Run with every fsync failing (io.fsync_fails): nothing counts as written,
// and a table being replaced keeps its old text.
TEST(IoSmallFile, AFailedFsyncSavesNothingAndKeepsTheOldFile) {
    if (!std::getenv("TARVUNE_FAILING_FSYNC")) GTEST_SKIP() << "run by io.fsync_fails, where every fsync fails";
    TempDir dir;
    const std::string target = dir.file("scores", "old\n");
    std::string why;
    EXPECT_FALSE(io::replace_file(target, "new\n", why));
    EXPECT_EQ(why, "Input/output error");
    EXPECT_EQ(contents(target), "old\n");
    EXPECT_EQ(entry_count(dir.path), 1u) << "the temporary is removed";
    scores::Folder best(dir.path);
    EXPECT_FALSE(best.set_table("new\n", why));
    EXPECT_EQ(why, target + ": Input/output error");
    EXPECT_EQ(contents(target), "old\n") << "the best ten's table is kept when the new one is not saved";

    io::Writer file;
    ASSERT_TRUE(file.create_new(dir.path + "/game.demo", "demo\n", why)) << why;
    EXPECT_FALSE(file.finish(why));
    EXPECT_EQ(why, "Input/output error");
    file.remove();
    EXPECT_EQ(entry_count(dir.path), 1u) << "a new file not saved can be removed";
}

}  // namespace
