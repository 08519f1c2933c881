// The best ten: the table's file, the games of a run as they end, and
// entries that count only once their demos replay to them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/state.h"
#include "platform/demo/file.h"
#include "program/assist.h"
#include "program/scores/score_folder.h"
#include "program/scores/scores.h"
#include "tests/harness.h"
#include "tests/pilot.h"

namespace {

// The hash is the same for all, so entries differ only in what a test passes in.
scores::Entry entry(int points, std::uint64_t ticks, std::int64_t date, std::string demo = "game.demo") {
    return {points, ticks, date, 0x0123456789abcdefull, std::move(demo)};
}

TEST(ScoresTable, RanksByPointsThenFewerTicksThenTheEarlierDate) {
    // In the first two pairs the lower keys favour the loser: 24 points in 10 ticks still rank
    // behind 25 points in 9000, and 100 ticks beat 101 despite the later date.
    const std::pair<scores::Entry, scores::Entry> ahead_behind[] = {
        {entry(25, 9000, 50), entry(24, 10, 10)},
        {entry(5, 100, 50), entry(5, 101, 10)},
        {entry(5, 100, 10), entry(5, 100, 11)},
    };
    for (const auto& [a, b] : ahead_behind) {
        EXPECT_TRUE(scores::better(a, b));
        EXPECT_FALSE(scores::better(b, a));
    }
    // Neither of two equal entries is better, as a sort requires of its comparison.
    EXPECT_FALSE(scores::better(entry(5, 100, 10), entry(5, 100, 10)));
}

TEST(ScoresTable, ReadsWhatItWritesAndTellsEveryOtherLine) {
    const std::vector<scores::Entry> table = {entry(25, 5683, 1798061844, "game-20261225-225030.demo"),
                                              entry(3, 400, 1798061900, "game-20261225-225030-2.demo")};
    const std::string text = scores::write(table);
    EXPECT_EQ(text,
              "tarvune-scores 1\n"
              "25 5683 1798061844 0123456789abcdef game-20261225-225030.demo\n"
              "3 400 1798061900 0123456789abcdef game-20261225-225030-2.demo\n");
    std::vector<std::string> problems;
    const auto back = scores::read(text, problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(scores::write(back), text);

    const std::string bad_lines[] = {
        "25 5683 1798061844 0123456789abcdef",                  // no file
        "25 5683 1798061844 0123456789abcdef a.demo more",      // too much
        "-25 5683 1798061844 0123456789abcdef a.demo",          // a sign
        "25 5683 1798061844 0123456789ABCDEF0 a.demo",          // not 16 digits
        "25 5683 1798061844 0123456789abcdeg a.demo",           // not hexadecimal
        "99999999999 5683 1798061844 0123456789abcdef a.demo",  // past an int
        "25 5683 1798061844 0123456789abcdef ../passwd",        // another folder
        "25 5683 1798061844 0123456789abcdef /etc/passwd",      // anywhere
        "25 5683 1798061844 0123456789abcdef .scores.x",        // hidden
        "25  5683 1798061844 0123456789abcdef a.demo",          // two spaces
        "",
    };
    for (const std::string& line : bad_lines) {
        SCOPED_TRACE(line);
        problems.clear();
        const auto read = scores::read(text + line + "\n", problems);
        EXPECT_EQ(read.size(), 2u);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0], "line 4: not an entry (points, ticks, date, hash, file)");
    }
    // A game played at an assisted pace is marked so.
    std::vector<scores::Entry> marked = table;
    marked[1].assisted = true;
    const std::string with_mark = scores::write(marked);
    EXPECT_NE(with_mark.find(" game-20261225-225030-2.demo assisted\n"), std::string::npos) << with_mark;
    problems.clear();
    const auto marked_back = scores::read(with_mark + "25 5683 1798061844 0123456789abcdef a.demo slow\n", problems);
    ASSERT_EQ(marked_back.size(), 2u);
    EXPECT_FALSE(marked_back[0].assisted);
    EXPECT_TRUE(marked_back[1].assisted);
    EXPECT_EQ(problems, std::vector<std::string>{"line 4: not an entry (points, ticks, date, hash, file)"});
    problems.clear();
    EXPECT_TRUE(scores::read("tarvune-demo 2\n", problems).empty());
    EXPECT_EQ(problems, std::vector<std::string>{"line 1: not a scores file (\"tarvune-scores 1\" expected)"});
}

// The places told while playing count the table as it stands and this
// run's games; a game of no point takes none.
TEST(ScoresTable, TellsThePlaceAGameWouldTake) {
    TempDir dir;
    std::vector<scores::Entry> full;
    for (int i = 0; i < 10; ++i) full.push_back(entry(30 - 2 * i, 1000, 100));  // 30, 28, ..., 12
    dir.file("scores", scores::write(full));
    scores::Folder store(dir.path);
    scores::Keeper keeper(store);
    // A place is one more than the number of entries ahead, and 0 means none of the ten. 28 points
    // in 999 ticks is behind 30 only, so 2; in 1000 ticks it ties with the kept 28 and loses on
    // its later date, so 3. 13 points beat the last entry's 12, while 12 with a later date is
    // behind all ten.
    EXPECT_EQ(keeper.place(entry(31, 5000, 200)), 1u);
    EXPECT_EQ(keeper.place(entry(28, 999, 200)), 2u);
    EXPECT_EQ(keeper.place(entry(28, 1000, 200)), 3u);
    EXPECT_EQ(keeper.place(entry(13, 1000, 200)), 10u);
    EXPECT_EQ(keeper.place(entry(12, 1000, 200)), 0u);
    // The offered game counts at once, though nothing is saved. With 29 added, ten entries from 30
    // down to 14 are ahead of 13, which had place 10 before. Ranking needs only the entry, so an
    // empty demo will do.
    keeper.offer(entry(29, 1, 200), demo::Demo{});
    EXPECT_EQ(keeper.place(entry(13, 1000, 200)), 0u);
    EXPECT_EQ(keeper.place(entry(29, 2, 200)), 3u);
    EXPECT_EQ(scores::place_message(3, 25), "Best 3 of 10: 25 points");
    EXPECT_EQ(scores::place_message(10, 1), "Best 10 of 10: 1 point");

    // A folder that does not exist counts as an empty table.
    scores::Folder empty(dir.path + "/none");
    EXPECT_EQ(scores::Keeper(empty).place(entry(0, 10, 200)), 0u);
    EXPECT_EQ(scores::Keeper(empty).place(entry(1, 10, 200)), 1u);
}

class Scores : public Headless {
protected:
    Pilot pilot{screen};
    TempDir dir;
    scores::Folder store{dir.path + "/data/tarvune"};
    std::vector<std::string> told;
    std::vector<int> points_seen;  // at each prompt

    // A run of games played by the pilot, each going for `goal` points and
    // then into the balls, answering the prompts with `answers`; kept in
    // `into` (the store), what its save said in `problems` (else each is a
    // failure); with `killed`, the run stops before its save.
    // At an assisted pace of `assist` tenths, the run is marked so.
    int run_of_games(std::vector<int> goals, std::string answers, scores::Store* into = nullptr,
                     std::vector<std::string>* problems = nullptr, bool killed = false, int assist = 10) {
        restart();
        screen.set_start_seconds(1000000);
        std::size_t game = 0;
        program::Assist assisted(screen, assist);
        Pilot pilot(screen, assisted);
        pilot.aim = [&] { return points < goals[std::min(game, goals.size() - 1)] ? Aim::gift : Aim::ball; };
        pilot.at_prompt = [&] {
            points_seen.push_back(points);
            return static_cast<unsigned char>(answers[std::min(game++, answers.size() - 1)]);
        };
        demo::Recorder recorder(pilot, "tarvune test");
        scores::Keeper keeper(into ? *into : store);
        const int status = scores::keep_games(
            recorder, keeper, [&](const std::string& s) { told.push_back(s); }, assist != 10);
        if (killed) return status;
        for (const std::string& problem : keeper.save())
            if (problems)
                problems->push_back(problem);
            else
                ADD_FAILURE() << problem;
        return status;
    }

    std::vector<scores::Judged> judged() {
        std::vector<std::string> problems;
        auto table = scores::judge(store, problems);
        EXPECT_TRUE(problems.empty()) << problems.front();
        return table.value_or(std::vector<scores::Judged>{});
    }
};

// Two games of one run, the first ended with Y: each is an entry whose
// demo replays to its points; the first one's demo ends at its prompt.
TEST_F(Scores, EveryGameOfARunIsProvedByItsDemo) {
    EXPECT_EQ(run_of_games({2, 3}, "yn"), 0);
    ASSERT_EQ(points_seen, (std::vector<int>{2, 3}));
    // The second game is also told place 1, as its 3 points pass the first game's 2.
    EXPECT_EQ(told, (std::vector<std::string>{"Best 1 of 10: 2 points", "Best 1 of 10: 3 points"}));
    const auto table = judged();
    ASSERT_EQ(table.size(), 2u);
    for (const auto& j : table) EXPECT_EQ(j.why_not, "") << j.entry.demo;
    EXPECT_EQ(table[0].entry.points, 3);
    EXPECT_EQ(table[1].entry.points, 2);
    EXPECT_GT(table[0].entry.ticks, 0u);
    EXPECT_NE(table[0].entry.demo, table[1].entry.demo);

    std::string error;
    // The table has the best first, so the first game played is entry 1 and the second is entry 0.
    const auto first = demo::load(store.demo_path(table[1].entry.demo), error);
    ASSERT_TRUE(first) << error;
    EXPECT_TRUE(first->sparse);
    EXPECT_EQ(first->status, 0);
    const auto second = demo::load(store.demo_path(table[0].entry.demo), error);
    ASSERT_TRUE(second) << error;
    // The second game's demo replays the run from its start, first game included, so it has more
    // events and its game begins at a later call than the one where the first demo ends.
    EXPECT_GT(second->events.size(), first->events.size()) << "the whole run";
    EXPECT_GT(scores::prove(*second).game_call, first->end_call) << "its last game begins after the first";

    const std::string listing = scores::listing(table);
    EXPECT_NE(listing.find("  1     3 points"), std::string::npos) << listing;
    EXPECT_NE(listing.find("  2     2 points"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("not verified"), std::string::npos) << listing;

    // A later run of one better game goes first; the others stay.
    EXPECT_EQ(run_of_games({4}, "n"), 0);
    EXPECT_EQ(told.back(), "Best 1 of 10: 4 points");
    const auto later = judged();
    ASSERT_EQ(later.size(), 3u);
    EXPECT_EQ(later[0].entry.points, 4);
    // The earlier best moves down one place and still names the same demo.
    EXPECT_EQ(later[1].entry.demo, table[0].entry.demo);
}

// At twice the real time every wait of the game takes twice as long (the
// bounce click's 100 ms 200), and its entry is marked assisted and proved
// by its demo as any other.
TEST_F(Scores, AnAssistedGameIsSlowerAndMarked) {
    EXPECT_EQ(run_of_games({3}, "n", nullptr, nullptr, false, 20), 0);
    std::size_t clicks = 0;
    for (const headless::Tone& t : screen.tones()) {
        if (t.hz != 200) continue;
        ++clicks;
        EXPECT_EQ(t.end_ms - t.start_ms, 200u);
    }
    EXPECT_GT(clicks, 0u);
    EXPECT_EQ(told.back(), "Best 1 of 10: 3 points, assisted");
    const auto table = judged();
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].why_not, "");
    EXPECT_TRUE(table[0].entry.assisted);
    EXPECT_NE(scores::listing(table).find("verified, assisted\n"), std::string::npos) << scores::listing(table);
    EXPECT_EQ(run_of_games({4}, "n"), 0);
    EXPECT_EQ(told.back(), "Best 1 of 10: 4 points") << "a game at its own pace is not marked";
    EXPECT_FALSE(judged()[0].entry.assisted);
}

// A run whose games score nothing leaves nothing behind.
TEST_F(Scores, ARunThatEntersNoTableLeavesNoFile) {
    EXPECT_EQ(run_of_games({0}, "n"), 0);
    EXPECT_TRUE(told.empty());
    // Not even the folders may be made.
    EXPECT_FALSE(std::filesystem::exists(dir.path + "/data"));
}

// Every way an entry can be other than its demo: not verified, not
// ranked, and kept as it was.
TEST_F(Scores, AnEditedEntryIsNotVerifiedNorRanked) {
    ASSERT_EQ(run_of_games({2, 3}, "yn"), 0);
    const std::string table_text = contents(store.table_path());
    std::vector<std::string> problems;
    const auto entries = scores::read(table_text, problems);
    ASSERT_EQ(entries.size(), 2u);
    const std::string best_demo = contents(store.demo_path(entries[0].demo));

    const auto with = [&](auto change) {
        auto edited = entries;
        change(edited[0]);
        return scores::write(edited);
    };
    const struct {
        const char* name;
        std::string table;
        std::string demo;  // the best entry's demo file
        const char* why;
    } cases[] = {
        {"points raised", with([](scores::Entry& e) { e.points = 99; }), best_demo,
         "its demo ends the game with 3 points"},
        {"ticks cut", with([](scores::Entry& e) { e.ticks -= 1; }), best_demo, "its demo ends the game in "},
        {"other screen", with([](scores::Entry& e) { e.hash ^= 1; }), best_demo, "its demo ends on another screen"},
        {"dated before its game", with([](scores::Entry& e) { e.date = 1000000 - 1; }), best_demo,
         "its date is before its demo's last clock reading"},
        {"the other's demo", with([&](scores::Entry& e) { e.demo = entries[1].demo; }), best_demo,
         "its demo ends the game with 2 points"},
        {"missing demo", with([](scores::Entry& e) { e.demo = "gone.demo"; }), best_demo, "its demo cannot be read: "},
        {"demo altered", table_text,
         best_demo.substr(0, best_demo.find("\nk ") + 3) + "9" + best_demo.substr(best_demo.find("\nk ") + 3),
         "its demo cannot be read: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.file("data/tarvune/scores", c.table);
        dir.file("data/tarvune/" + entries[0].demo, c.demo);
        const auto table = judged();
        ASSERT_EQ(table.size(), 2u);
        EXPECT_EQ(table[0].why_not, "");
        EXPECT_EQ(table[0].entry.points, 2);
        EXPECT_EQ(table[1].why_not.rfind(c.why, 0), 0u) << table[1].why_not;
        const std::string listing = scores::listing(table);
        EXPECT_NE(listing.find("  1     2 points"), std::string::npos) << listing;
        EXPECT_NE(listing.find("  -"), std::string::npos) << listing;
    }
    dir.file("data/tarvune/" + entries[0].demo, best_demo);

    // Saving again keeps an entry that does not verify as it was, unranked.
    dir.file("data/tarvune/scores", with([](scores::Entry& e) { e.points = 99; }));
    ASSERT_EQ(run_of_games({1}, "n"), 0);
    const auto after = judged();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].entry.points, 2);
    EXPECT_EQ(after[1].entry.points, 1);
    EXPECT_EQ(after[2].entry.points, 99);
    EXPECT_NE(after[2].why_not, "");
}

// The folder's files.
std::set<std::string> files_in(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(folder)) names.insert(f.path().filename().string());
    return names;
}

// The folder as a failing disk leaves it: a new demo refused, the table
// refused, or the table put in place and its write then reported as failed
// (an fsync after the rename).
class Faulty final : public scores::Store {
public:
    enum class Fault { none, demo, table, table_in_place };
    Faulty(scores::Folder& folder, Fault fault) : folder_(folder), fault_(fault) {}

    bool lock(bool wait, std::string& why) override { return folder_.lock(wait, why); }
    void unlock() override { folder_.unlock(); }
    bool table(std::string& text, std::string& why) override { return folder_.table(text, why); }
    std::optional<demo::Demo> demo(const std::string& name, std::string& why) override {
        return folder_.demo(name, why);
    }
    std::string add_demo(const demo::Demo& d, std::int64_t date, std::string& why) override {
        if (fault_ != Fault::demo) return folder_.add_demo(d, date, why);
        why = "No space left on device";
        return {};
    }
    bool set_table(const std::string& text, std::string& why) override {
        if (fault_ == Fault::none || fault_ == Fault::demo) return folder_.set_table(text, why);
        if (fault_ == Fault::table_in_place) folder_.set_table(text, why);
        why = "Input/output error";
        return false;
    }
    void remove_demo(const std::string& name) override { folder_.remove_demo(name); }
    bool has_demo(const std::string& name) override { return folder_.has_demo(name); }
    std::vector<Stray> demos() override { return folder_.demos(); }
    bool has_leftovers(std::int64_t since) override { return folder_.has_leftovers(since); }
    void remove_leftovers(std::int64_t since) override { folder_.remove_leftovers(since); }

private:
    scores::Folder& folder_;
    Fault fault_;
};

class ScoresSave : public Scores {
protected:
    std::string data = dir.path + "/data/tarvune";

    std::vector<int> before;  // the full table's points

    // A table of ten games of 1 to 5 points or so (the pilot may score on
    // its way to a ball, or miss the gift).
    void fill() {
        for (int run = 0; run < 4 && judged().size() < scores::kPlaces; ++run)
            ASSERT_EQ(run_of_games({5, 4, 4, 3, 3, 2, 2, 1, 1, 1}, "yyyyyyyyyn"), 0);
        before = whole();
        ASSERT_EQ(before.size(), scores::kPlaces);
    }

    // The full table's points with a game of `points` in it.
    std::vector<int> with(int points) const {
        std::vector<int> after = before;
        after.insert(std::upper_bound(after.begin(), after.end(), points, std::greater<int>()), points);
        after.pop_back();
        return after;
    }

    // The table's points in order, every entry verified, and the folder
    // holding the table, its lock and the entries' demos, nothing else.
    std::vector<int> whole() {
        std::vector<int> listed;
        std::set<std::string> expected = {"scores", "scores.lock"};
        for (const auto& j : judged()) {
            EXPECT_EQ(j.why_not, "") << j.entry.points << " points";
            listed.push_back(j.entry.points);
            expected.insert(j.entry.demo);
        }
        EXPECT_EQ(files_in(data), expected);
        return listed;
    }
};

// A better game that cannot be saved takes no place: the ten stay whole.
TEST_F(ScoresSave, OnlyAGameWhoseDemoIsWrittenTakesAPlace) {
    fill();
    Faulty full(store, Faulty::Fault::demo);
    std::vector<std::string> problems;
    ASSERT_EQ(run_of_games({before[0] + 1}, "n", &full, &problems), 0);
    ASSERT_GT(points_seen.back(), before[0]);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0],
              "a game of " + std::to_string(points_seen.back()) + " points is not saved: No space left on device");
    EXPECT_EQ(whole(), before);
}

// The table refused, before or after it took its place: nothing the table
// on disk may name is removed, the new game's demo is kept aside and named,
// and the next save enters it and leaves no file over.
TEST_F(ScoresSave, ATableNotSavedLosesNoGameAndTheNextSaveTidies) {
    for (const auto fault : {Faulty::Fault::table, Faulty::Fault::table_in_place}) {
        SCOPED_TRACE(int(fault));
        std::filesystem::remove_all(data);
        fill();
        Faulty failing(store, fault);
        std::vector<std::string> problems;
        ASSERT_EQ(run_of_games({before[0] + 1}, "n", &failing, &problems), 0);
        const int better = points_seen.back();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].rfind("the best ten are not saved: Input/output error; this run's games are kept aside "
                                    "in game-",
                                    0),
                  0u)
            << problems[0];
        const auto table = judged();
        ASSERT_EQ(table.size(), scores::kPlaces);
        for (const auto& j : table) {
            EXPECT_EQ(j.why_not, "") << j.entry.points;
            EXPECT_TRUE(store.has_demo(j.entry.demo)) << j.entry.demo;
        }
        EXPECT_EQ(files_in(data).size(), scores::kPlaces + 3) << "the table, its lock, eleven demos";
        ASSERT_EQ(run_of_games({0}, "n"), 0);
        EXPECT_EQ(whole(), with(better));
    }
}

// A table that is there but cannot be read is never replaced: the run's
// games are kept aside under names the message gives, and enter once it
// can be read again.
TEST_F(ScoresSave, ATableThatCannotBeReadIsLeftAsItIs) {
    ASSERT_EQ(run_of_games({2}, "n"), 0);
    const std::string table = contents(store.table_path());
    const std::string too_large = table + std::string(64 << 10, '#');
    dir.file("data/tarvune/scores", too_large);
    std::vector<std::string> problems;
    EXPECT_FALSE(scores::judge(store, problems));
    EXPECT_EQ(problems,
              std::vector<std::string>{store.table_path() + ": cannot be read: too large (more than 64 KiB)"});

    problems.clear();
    ASSERT_EQ(run_of_games({3}, "n", &store, &problems), 0);
    ASSERT_EQ(problems.size(), 1u);
    const std::string said = store.table_path() +
                             ": cannot be read: too large (more than 64 KiB): the best ten are left as they are; "
                             "this run's games are kept aside in ";
    ASSERT_EQ(problems[0].rfind(said, 0), 0u) << problems[0];
    EXPECT_TRUE(store.has_demo(problems[0].substr(said.size())));
    EXPECT_EQ(contents(store.table_path()), too_large);

    dir.file("data/tarvune/scores", table);
    ASSERT_EQ(run_of_games({0}, "n"), 0);
    EXPECT_EQ(whole(), (std::vector<int>{3, 2}));
}

// Games of a run that stops before its end are written as they end; the
// next save enters them, removes the demos of games that do not enter and
// the temporary files a stopped run left, and leaves alone a demo it
// cannot read and a temporary file made since the run began.
TEST_F(ScoresSave, ARunStoppedShortLosesNoGameAndLeavesNoFile) {
    ASSERT_EQ(run_of_games({2, 1}, "yn", &store, nullptr, /*killed=*/true), 0);
    EXPECT_EQ(files_in(data).size(), 3u) << "two demos and the lock";
    ASSERT_EQ(run_of_games({0}, "n", &store, nullptr, true), 0);
    dir.file("data/tarvune/.tarvune-Ab3dE9", "old");
    std::filesystem::last_write_time(data + "/.tarvune-Ab3dE9",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    dir.file("data/tarvune/.tarvune-XyZ123", "under way");
    std::filesystem::last_write_time(data + "/.tarvune-XyZ123",
                                     std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
    dir.file("data/tarvune/game-20270101-000000.demo", "not a demo");
    ASSERT_EQ(run_of_games({3}, "n"), 0);
    std::set<std::string> expected = {"scores", "scores.lock", ".tarvune-XyZ123", "game-20270101-000000.demo"};
    for (const auto& j : judged()) {
        EXPECT_EQ(j.why_not, "");
        expected.insert(j.entry.demo);
    }
    EXPECT_EQ(files_in(data), expected);
    EXPECT_EQ(judged().size(), 3u);
}

// One demo proves one entry: the others naming it are listed as such and
// go at the next save, the demo staying.
TEST_F(ScoresSave, ADemoNamedByManyEntriesProvesOne) {
    ASSERT_EQ(run_of_games({2}, "n"), 0);
    std::vector<std::string> problems;
    const auto entry = scores::read(contents(store.table_path()), problems).at(0);
    dir.file("data/tarvune/scores", scores::write(std::vector<scores::Entry>(12, entry)));
    const auto table = judged();
    ASSERT_EQ(table.size(), 12u);
    EXPECT_EQ(table[0].why_not, "");
    for (std::size_t i = 1; i < table.size(); ++i) EXPECT_EQ(table[i].why_not, "its demo proves a better entry");
    ASSERT_EQ(run_of_games({1}, "n"), 0);
    EXPECT_EQ(whole(), (std::vector<int>{2, 1}));
}

// What the folder can be other than a folder of files, each said plainly.
TEST_F(ScoresSave, WhatIsNotAFileOfItsOwnIsNamed) {
    std::filesystem::create_directories(dir.path + "/data");
    dir.file("data/tarvune", "a file");
    std::vector<std::string> problems;
    ASSERT_EQ(run_of_games({1}, "n", &store, &problems), 0);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0], "a game of 1 point is not saved: " + data + ": Not a directory") << problems[0];
    std::filesystem::remove(data);

    std::filesystem::create_directories(data);
    dir.file("elsewhere", "");
    std::error_code no_links;  // wine has none
    std::filesystem::create_symlink(dir.path + "/elsewhere", store.table_path(), no_links);
    if (no_links) GTEST_SKIP() << "no symbolic links here: " << no_links.message();
    problems.clear();
    ASSERT_EQ(run_of_games({1}, "n", &store, &problems), 0);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("the best ten are not saved: " + store.table_path() +
                                    ": a symbolic link (only a regular file is replaced, never through a link)",
                                0),
              0u)
        << problems[0];
    std::filesystem::remove(store.table_path());

    std::filesystem::remove(data + "/scores.lock");
    std::filesystem::create_symlink(dir.path + "/planted", data + "/scores.lock");
    std::string why;
    EXPECT_FALSE(store.lock(true, why));
    EXPECT_EQ(why, data + "/scores.lock: a symbolic link, never followed");
    EXPECT_FALSE(std::filesystem::exists(dir.path + "/planted"));
}

// A game played after a proof in the same process (the page proves its
// table before the game) starts as a replay does, so that its demo proves it.
TEST_F(ScoresSave, AGameAfterAProofIsProvedByItsDemo) {
    std::string error;
    const auto keys = demo::load(TARVUNE_SOURCE_DIR "/tests/demos/refill.demo", error);
    ASSERT_TRUE(keys) << error;
    restart();
    EXPECT_EQ(scores::prove(*keys).why_not, "");
    screen.set_start_seconds(1000000);
    pilot.aim = [&] { return points < 1 ? Aim::gift : Aim::ball; };
    pilot.at_prompt = [] { return static_cast<unsigned char>('n'); };
    demo::Recorder recorder(pilot, "tarvune test");
    scores::Keeper keeper(store);
    ASSERT_EQ(scores::keep_games(recorder, keeper, [](const std::string&) {}), 0);
    EXPECT_EQ(keeper.save(), std::vector<std::string>{});
    EXPECT_EQ(whole(), std::vector<int>{1});
}

}  // namespace
