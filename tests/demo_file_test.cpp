// The demo file: what it says, every way a file can be wrong, and saving
// one without losing or clobbering anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "platform/demo/demo.h"
#include "platform/demo/file.h"
#include "tests/harness.h"

namespace {

// An event lists its kind, scan code, device call, value and time in milliseconds, while its line
// puts the call first and the scan code last: {key, 77, 140, 0, 2500} is written "k 140 2500 0
// 77". The calls rise from 120 to 160 because the reader refuses a record that goes back.
demo::Demo small_demo() {
    demo::Demo d;
    d.program = "tarvune 1.0.0";
    d.events = {
        {demo::Kind::checkpoint, 0, 120, 0x1234abcd, 0},
        {demo::Kind::clock, 0, 130, 1700000000, 0},
        {demo::Kind::key, 77, 140, 0, 2500},
        {demo::Kind::text, 0, 150, '+', 2600},
        {demo::Kind::quit, 0, 160, 0, 9000},
    };
    // The end may not come before the last event's call, 160.
    d.end_call = 161;
    d.final_hash = 0x0123456789abcdefull;
    return d;
}

// Made by the writer under test, so the first test below spells out its text by hand before others
// rely on it.
const std::string kSmall = demo::write(small_demo());
// The same demo as the first format wrote it, which stays readable.
const std::string kSmallV1 =
    "tarvune-demo 1\nprogram tarvune 1.0.0\nc 120 1234abcd\ns 130 1700000000\nk 140 2500 0 77\nt 150 2600 43\n"
    "q 160 9000\nend 161 0 0123456789abcdef 02ccac98\n";

TEST(DemoFile, SaysWhatItHoldsAndReadsBackTheSame) {
    // The last nine characters, the checksum's eight digits and a newline, are taken from the text
    // itself. A checksum is pinned instead by the version 1 literal, which has to come back byte
    // for byte.
    EXPECT_EQ(kSmall,
              "tarvune-demo 2\n"
              "program tarvune 1.0.0\n"
              "c 120 1234abcd\n"
              "s 130 1700000000\n"
              "k 140 2500 0 77\n"
              "t 150 2600 43\n"
              "q 160 9000\n"
              "end 161 0 0123456789abcdef " +
                  kSmall.substr(kSmall.size() - 9));
    std::string error;
    const auto back = demo::read(kSmall, error);
    ASSERT_TRUE(back) << error;
    // Comparing the rewritten text checks every field the format stores at once.
    EXPECT_EQ(demo::write(*back), kSmall);
    const auto first = demo::read(kSmallV1, error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(demo::write(*first), kSmallV1);
}

// A version 1 file keeps its version, which says how its screens were hashed.
TEST(DemoFile, KeepsTheVersionItWasWrittenIn) {
    demo::Demo old = small_demo();
    old.version = 1;
    const std::string text = demo::write(old);
    EXPECT_EQ(text.rfind("tarvune-demo 1\n", 0), 0u);
    std::string error;
    const auto back = demo::read(text, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->version, 1);
    EXPECT_EQ(demo::write(*back), text);
    // The "checkpoints sparse" line exists only from version 2 on, so compacting an older demo has
    // to leave its checkpoints in.
    EXPECT_EQ(demo::write(demo::compact(*back)), text) << "no compact form in version 1";
}

TEST(DemoFile, RefusesABadFileWithOneMessageNamingTheLine) {
    // Swaps the first occurrence of `from` in the version 1 text, which must contain it: the
    // offsets make no sense otherwise. The checksum is left as it was, so a case gets its own
    // message only because the reader finds that error before it compares checksums.
    const auto with = [](const std::string& from, const std::string& to) {
        return kSmallV1.substr(0, kSmallV1.find(from)) + to + kSmallV1.substr(kSmallV1.find(from) + from.size());
    };
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"empty", "", "the file is empty"},
        {"foreign", "\x89PNG\r\n\x1a\n", "line 1: not a demo file"},
        {"wrong magic", with("tarvune-demo", "tarvune-demon"), "line 1: not a demo file"},
        {"no version", with("tarvune-demo 1", "tarvune-demo"), "line 1: not a demo file"},
        {"future version", with("tarvune-demo 1", "tarvune-demo 3"),
         "line 1: format version 3 is unknown: this program reads versions 1 to 2"},
        {"version zero", with("tarvune-demo 1", "tarvune-demo 0"), "line 1: format version 0 is unknown"},
        {"absurd version", with("tarvune-demo 1", "tarvune-demo 99999999999999999999999"),
         "line 1: the format version is out of range"},
        {"no program line", with("program", "programme"), "line 2: expected \"program\""},
        {"control byte in the program", with("1.0.0", "1.0\x1b"), "line 2: the program's name holds a byte"},
        {"unknown record", with("s 130", "x 130"), "line 4: unknown record"},
        {"missing field", with("k 140 2500 0 77", "k 140 2500 0"), "line 5: a key record has 4 fields, this one 3"},
        {"extra field", with("q 160 9000", "q 160 9000 1"), "line 7: a quit record has 2 fields, this one 3"},
        {"two spaces", with("t 150 2600", "t 150  2600"), "line 6: a typed character record has 3 fields"},
        {"signed number", with("s 130 1700000000", "s 130 -1700000000"), "line 4: the clock's seconds is not a number"},
        {"absurd call", with("c 120", "c 99999999999999999999"), "line 3: the device call is out of range"},
        {"call past the limit", with("c 120", "c 9223372036854775807"), "line 3: the device call is out of range"},
        {"key code past 255", with("k 140 2500 0 77", "k 140 2500 0 300"),
         "line 5: the key's scan code is out of range (0 to 255)"},
        {"character past Unicode", with("t 150 2600 43", "t 150 2600 1114112"),
         "line 6: the character is out of range"},
        {"short hash", with("1234abcd", "1234abc"), "line 3: the screen's hash is not 8 hexadecimal digits"},
        {"capital hash", with("1234abcd", "1234ABCD"), "line 3: the screen's hash is not 8 hexadecimal digits"},
        {"calls going back", with("k 140", "k 125"), "line 5: device call 125 comes before the previous record's 130"},
        {"end before the last call", with("end 161", "end 159"), "line 8: the end's device call comes before"},
        {"status past 255", with("end 161 0", "end 161 256"), "line 8: the exit status is out of range"},
        {"one byte changed", with("t 150 2600 43", "t 150 2600 45"), "line 8: the checksum does not match"},
        {"line too long", with("q 160 9000", "q 160 " + std::string(200, '9')), "line 7: too long for a demo record"},
        {"more after the end", kSmallV1 + "k 1 1 1 1\n", "line 9: more follows the end record"},
        {"no end record", kSmallV1.substr(0, kSmallV1.find("end ")), "line 8: the end record is missing"},
        {"header only", "tarvune-demo 1\n", "line 2: the program line is missing"},
        {"sparse checkpoints in version 1", with("1.0.0\n", "1.0.0\ncheckpoints sparse\n"),
         "line 3: expected \"checkpoints sparse\" (from format version 2 on)"},
        {"checkpoints of another kind", with("1.0.0\n", "1.0.0\ncheckpoints dense\n"),
         "line 3: expected \"checkpoints sparse\""},
        {"checkpoints line out of place", with("q 160", "checkpoints sparse\nq 160"), "line 7: unknown record"},
        {"cut inside a line", kSmallV1.substr(0, kSmallV1.find("2600") + 2), "line 6: the line stops short"},
        {"version 2 cut in its program line", "tarvune-demo 2\nprogram tar", "line 2: the line stops short"},
        {"too large", std::string(demo::kMaxFileSize + 1, '\n'), "too large for a demo (more than 16 MiB)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh string for each case keeps an earlier message from passing for this one.
        std::string error;
        EXPECT_FALSE(demo::read(c.text, error));
        // Only the start is compared, so the table can leave out the tail of a long message.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

// A compact demo keeps every input and the end, and says that its delays
// have no checkpoints (the corpus's version 1 files are read by the replay tests).
TEST(DemoFile, CompactKeepsTheInputsAndTheEnd) {
    const std::string text = demo::write(demo::compact(small_demo()));
    // The checkpoint at call 120 is gone and the other records keep their call numbers. The end
    // line is left out because its checksum is not spelled out here; the hash it carries is
    // checked after reading back.
    EXPECT_EQ(text.substr(0, text.find("end ")),
              "tarvune-demo 2\n"
              "program tarvune 1.0.0\n"
              "checkpoints sparse\n"
              "s 130 1700000000\n"
              "k 140 2500 0 77\n"
              "t 150 2600 43\n"
              "q 160 9000\n");
    std::string error;
    const auto back = demo::read(text, error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(back->sparse);
    EXPECT_EQ(back->final_hash, small_demo().final_hash);
    EXPECT_EQ(demo::write(*back), text);

    // Asserted first, so that the next line has a demo to look into.
    ASSERT_TRUE(demo::read(kSmall, error)) << error;
    EXPECT_FALSE(demo::read(kSmall, error)->sparse);
}

// Cut anywhere, a demo of the first format is refused: the end record and
// its checksum see to it.
TEST(DemoFile, RefusesEveryTruncationOfTheFirstFormat) {
    // The cuts run from an empty file to one lacking just its final newline, and even that last
    // one is refused.
    for (std::size_t n = 0; n < kSmallV1.size(); ++n) {
        std::string error;
        EXPECT_FALSE(demo::read(kSmallV1.substr(0, n), error)) << "cut at byte " << n;
        EXPECT_FALSE(error.empty()) << "cut at byte " << n;
    }
}

// The format written as the run goes: cut anywhere after its program line
// (a process killed, a display lost), it reads as a recording cut short,
// every whole line before the cut kept.
TEST(DemoFile, ReadsACutAfterTheProgramLineAsCutShort) {
    // The offset just past the second newline, where the first record starts. An earlier cut falls
    // in the header or the program line and is refused.
    const std::size_t records = kSmall.find('\n', kSmall.find('\n') + 1) + 1;
    for (std::size_t n = records; n < kSmall.size(); ++n) {
        SCOPED_TRACE(testing::Message() << "cut at byte " << n);
        std::string error;
        const auto cut = demo::read(kSmall.substr(0, n), error);
        ASSERT_TRUE(cut) << error;
        EXPECT_TRUE(cut->cut_short);
        // Byte n - 1 is the last one kept, so a cut right after a newline still counts that line
        // as whole. The search always finds one, as the program line's newline is before every cut
        // tried here.
        const std::string whole = kSmall.substr(0, kSmall.rfind('\n', n - 1) + 1);
        const auto lines = std::size_t(std::count(whole.begin(), whole.end(), '\n'));
        // The header and the program line are not events. A cut inside the k line leaves 4 whole
        // lines, so 2 events are kept and the end call becomes the clock's 130.
        const std::size_t kept = std::min<std::size_t>(lines - 2, small_demo().events.size());
        ASSERT_EQ(cut->events.size(), kept);
        EXPECT_EQ(cut->end_call, kept ? small_demo().events[kept - 1].call : 0u);
        // Without an end record to go by, the demo is written back without one too, giving just
        // the whole lines.
        EXPECT_EQ(demo::write(*cut), whole.substr(0, whole.find("end ")));
    }
}

// `n` delays, each as far on as a delay may be.
std::string many_delays(std::uint64_t n) {
    // `n` must be at least 1, since the end call is taken from the last event. With 2000 delays
    // that is call 3,000,000, well inside the limit.
    demo::Demo d;
    d.program = "tarvune 1.0.0";
    for (std::uint64_t i = 1; i <= n; ++i) d.events.push_back({demo::Kind::checkpoint, 0, 1'000'000 + 1'000 * i, 1, 0});
    d.end_call = d.events.back().call;
    return demo::write(d);
}

// Every proof ends: a device call past the longest run a proof follows is
// refused, whatever the file's times say, and no sum can overflow to let one in.
TEST(DemoFile, RefusesCallsPastTheLongestRunAProofFollows) {
    // The writer puts out calls past the limit as they are given, so the refusals below are the
    // reader's.
    const auto demo_with = [](std::vector<demo::Event> events, std::uint64_t end_call, bool sparse = false) {
        demo::Demo d;
        d.program = "tarvune 1.0.0";
        d.events = std::move(events);
        d.end_call = end_call;
        d.sparse = sparse;
        return demo::write(d);
    };
    using demo::Kind;
    // 4 * 10^18 still fits a signed 64-bit number, so it gets past the parsing of the field and
    // reaches the check against the limit. A number too large to parse gets the "out of range"
    // message tested earlier.
    const std::uint64_t most = demo::kMaxCalls, near_max = 4'000'000'000'000'000'000;
    struct Case {
        const char* name;
        std::string text;
        const char* message;  // empty: read
    };
    const Case cases[] = {
        {"a first key just past it", demo_with({{Kind::key, 0, most + 1, 32, 2000}}, most + 10),
         "line 3: device call 134217729 is past the longest run a proof follows (134217728 device calls)"},
        {"a first key 10^12 calls and 10^11 ms on",
         demo_with({{Kind::key, 0, 1'000'000'000'000, 32, 100'000'000'000}}, 1'000'000'000'010),
         "line 3: device call 1000000000000 is past"},
        {"a compact demo's calls near 4*10^18, its times as far",
         demo_with({{Kind::key, 0, near_max, 32, near_max}}, near_max, true),
         "line 4: device call 4000000000000000000"},
        {"a delay far on", demo_with({{Kind::checkpoint, 0, 1'000'000'000, 1, 0}}, 1'000'000'000),
         "line 3: device call 1000000000 is past"},
        {"an end far on", demo_with({{Kind::checkpoint, 0, 100, 1, 0}}, most + 1), "line 4: device call 134217729"},
        {"a clock far on", demo_with({{Kind::clock, 0, most + 1, 1, 0}}, most + 1), "line 3: device call 134217729"},
        {"a long wait for a key", demo_with({{Kind::key, 0, 30'000'000, 32, 3'600'000}}, 30'000'010), ""},
        {"an end at the longest run", demo_with({{Kind::key, 0, most - 1, 32, 0}}, most), ""},
        {"many delays", many_delays(2000), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const bool read = demo::read(c.text, error).has_value();
        // An empty message starts with its terminating zero, so `!*c.message` is true just for the
        // cases that should read.
        EXPECT_EQ(read, !*c.message) << error;
        if (*c.message) {
            EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        }
    }
}

// The small demo as a recorder writes it: its opening lines, and the rest.
struct Pieces {
    // Joined in this order, the three make up kSmall, which is what the saving tests expect to
    // find on disk.
    std::string first, records, end;
};
// One writer has to make all the pieces, in the order begin, record, end: the end line's checksum
// covers the earlier lines, yet end() is not given them, so the writer carries that state along.
Pieces small_pieces() {
    demo::Writer writer;
    const demo::Demo d = small_demo();
    Pieces p{writer.begin(d.program), "", ""};
    for (const demo::Event& e : d.events) p.records += writer.record(e);
    p.end = writer.end(d.end_call, d.status, d.final_hash);
    return p;
}

// Nothing is on disk until the game has its screen; from then on the file
// is in place, every record written as it comes.
TEST(DemoFile, SavesInPlaceAsTheRunGoes) {
    TempDir dir;
    const std::string target = dir.path + "/game.demo";
    const Pieces p = small_pieces();
    std::string error;
    {
        // The inner block destroys this output before the folder is counted, which makes it a
        // recording opened and then dropped.
        demo::Output out;
        ASSERT_TRUE(out.open(target, false, error)) << error;
    }
    EXPECT_EQ(entry_count(dir.path), 0u) << "a recording never begun leaves nothing behind";

    demo::Output out;
    ASSERT_TRUE(out.open(target, false, error)) << error;
    // open() checks that the name can be used but puts no file there; begin() does that.
    EXPECT_FALSE(std::filesystem::exists(target));
    ASSERT_TRUE(out.begin(p.first, error)) << error;
    out.append(p.records);
    // Read while the output is still open and before finish(), so the records must reach the file
    // as they are appended.
    EXPECT_TRUE(demo::load(target, error)->cut_short) << "killed now, the recording would read as cut short";
    ASSERT_TRUE(out.finish(p.end, error)) << error;
    EXPECT_EQ(contents(target), kSmall);
    EXPECT_EQ(entry_count(dir.path), 1u);
    EXPECT_EQ(demo::load(target, error)->end_call, 161u) << error;
}

// Without --force nothing is replaced, even a file that appears while the
// window opens; with it, only a regular file is. Any valid name will do.
TEST(DemoFile, ReplacesOnlyARegularFileAndOnlyWhenForced) {
    TempDir dir;
    const std::string target = dir.file("game.demo", "precious");
    const Pieces p = small_pieces();
    std::string error;
    demo::Output refused;
    EXPECT_FALSE(refused.open(target, false, error));
    EXPECT_EQ(error, target + ": already exists (--force overwrites it)");
    EXPECT_EQ(contents(target), "precious");

    const std::string late = dir.path + "/late.demo";
    demo::Output racing;
    // The name is free at this point, so open() agrees. The file made on the next line is then for
    // begin() to find, which shows that the name is claimed anew there and not on the strength of
    // the earlier check.
    ASSERT_TRUE(racing.open(late, false, error));
    dir.file("late.demo", "theirs");
    EXPECT_FALSE(racing.begin(p.first, error));
    EXPECT_EQ(error, late + ": not saved: File exists");
    EXPECT_EQ(contents(late), "theirs");

    demo::Output forced;
    ASSERT_TRUE(forced.open(target, true, error)) << error;
    EXPECT_EQ(contents(target), "precious") << "replaced only once the game has its screen";
    // The opening lines and the records may go to begin() in one piece, with no append() after it.
    ASSERT_TRUE(forced.begin(p.first + p.records, error)) << error;
    ASSERT_TRUE(forced.finish(p.end, error)) << error;
    EXPECT_EQ(contents(target), kSmall);
    // The two are game.demo and late.demo.
    EXPECT_EQ(entry_count(dir.path), 2u) << "no temporary file left";

    const std::string fifo = not_a_regular_file(dir.path + "/fifo.demo");
    const struct {
        std::string path;
        const char* message;
    } refusals[] = {
        {fifo, ": is not a regular file (--force replaces only a regular file)"},
        {a_device(), ": names a device, not a file"},
        {dir.path, ": is a folder, not a file name"},
        {dir.path + "/", ": is a folder, not a file name"},
        {dir.path + "/new/", ": is a folder, not a file name"},
    };
    // These are all opened with force on, which must not get round the refusal. The message
    // repeats the path as given, trailing slash included.
    for (const auto& r : refusals) {
        // The helper hands back a device's path when it cannot make a FIFO. That path has a case
        // of its own with another message.
        if (r.path == fifo && fifo == a_device()) continue;  // where no FIFO can be made
        demo::Output out;
        EXPECT_FALSE(out.open(r.path, true, error)) << r.path;
        EXPECT_EQ(error, r.path + r.message);
    }

    // 250 + 5 = 255 characters, the usual longest file name on Linux, so a temporary name made by
    // adding to this one would not fit.
    const std::string longest = dir.path + "/" + std::string(250, 'x') + ".demo";
    // Unforced goes first, while the name is free. The forced pass then replaces the file it left;
    // the other way round, the unforced open would be refused.
    for (bool force : {false, true}) {
        demo::Output out;
        ASSERT_TRUE(out.open(longest, force, error)) << error;
        ASSERT_TRUE(out.begin(p.first + p.records, error)) << error;
        ASSERT_TRUE(out.finish(p.end, error)) << error;
        EXPECT_EQ(contents(longest), kSmall);
    }
}

TEST(DemoFile, NamesTheFileThatCannotBeUsed) {
    TempDir dir;
    std::string error;
    demo::Output out;
    EXPECT_FALSE(out.open(dir.path + "/no/such/folder/game.demo", false, error));
    EXPECT_EQ(error, dir.path + "/no/such/folder/game.demo: cannot be written: No such file or directory");
    EXPECT_FALSE(demo::load(dir.path + "/missing.demo", error));
    EXPECT_EQ(error, dir.path + "/missing.demo: No such file or directory");
    EXPECT_FALSE(demo::load(dir.path, error));
    EXPECT_EQ(error, dir.path + ": not a regular file");
    // A fault in the text is reported by the reader with its line, and load() puts the path in
    // front.
    EXPECT_FALSE(demo::load(dir.file("bad.demo", "tarvune-demo 3\n"), error));
    EXPECT_EQ(error, dir.path + "/bad.demo: line 1: format version 3 is unknown: this program reads versions 1 to 2");
    // A FIFO is refused without waiting for a writer; a huge file without reading it.
    const std::string fifo = not_a_regular_file(dir.path + "/fifo.demo");
    EXPECT_FALSE(demo::load(fifo, error));
    EXPECT_EQ(error, fifo + ": not a regular file");
    const std::string huge = dir.file("huge.demo", "");
    // Growing the file sets its size to 1 GiB without writing the data, so the test stays quick
    // while the file is far over the 16 MiB limit.
    std::filesystem::resize_file(huge, std::uintmax_t(1) << 30);
    EXPECT_FALSE(demo::load(huge, error));
    EXPECT_EQ(error, huge + ": too large (more than 16 MiB)");
}

}  // namespace
