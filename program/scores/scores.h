// The best ten: every game of a run is a candidate, and an entry counts only
// once its demo, replayed headless, ends that game with those points, in
// those ticks, on that final screen.
#pragma once

#include "program/layer.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/demo/demo.h"
#include "platform/demo/recorder.h"
#include "program/scores/score_table.h"

namespace scores {

// Where the table and its demos are kept: files, or a page's storage.
class Store {
public:
    virtual ~Store() = default;
    // Held while the table is read and rewritten, against another game doing
    // the same; with `wait` false, taken only if free. False with why.
    virtual bool lock(bool wait, std::string& why) {
        (void)wait, (void)why;
        return true;
    }
    virtual void unlock() {}
    // The table's text in `text`, empty when there is none yet; false with
    // why when there is one that cannot be read.
    virtual bool table(std::string& text, std::string& why) = 0;
    // The demo named `name`; nullopt with what is wrong with it.
    virtual std::optional<demo::Demo> demo(const std::string& name, std::string& why) = 0;
    // Saves `demo` of a game that ended at `date` under a new name: the name,
    // or empty with why.
    virtual std::string add_demo(const demo::Demo& demo, std::int64_t date, std::string& why) = 0;
    // Replaces the table's text; false with why.
    virtual bool set_table(const std::string& text, std::string& why) = 0;
    virtual void remove_demo(const std::string& name) = 0;
    // Whether the demo `name` is there.
    virtual bool has_demo(const std::string& name) = 0;
    // A game's demo that may be named by no table: its name and when it was written.
    struct Stray {
        std::string name;
        std::int64_t date = 0;
    };
    // Every demo under a name this program gives, named by a table or not.
    virtual std::vector<Stray> demos() = 0;
    // Whether a write left temporary files, made by `since` at the latest.
    virtual bool has_leftovers(std::int64_t since) { return (void)since, false; }
    // Removes them.
    virtual void remove_leftovers(std::int64_t since) { (void)since; }
};

// What a demo's replay on a screen nobody sees shows: the points and ticks
// of its last game, or why it does not follow its recording to the end.
// Never while another game runs: the replay is a run.
struct Proof {
    std::string why_not;  // empty when the replay follows the demo to its final screen
    int points = 0;
    std::uint64_t ticks = 0;
    std::uint64_t game_call = 0;  // the device call at which that game began
};
Proof prove(const demo::Demo& demo);
// How this host proves the entries it judges: prove() unless it says
// otherwise (the page proves in a worker, off its main thread).
using Prover = Proof (*)(const demo::Demo& demo);
Prover& prover();
// Why `demo` does not prove `entry`, or empty when it does.
std::string disproof(const Entry& entry, const demo::Demo& demo);

// An entry as read, with why it is not verified (empty when it is).
struct Judged {
    Entry entry;
    std::string why_not;
};
// The table in `store` with every entry replayed: the verified ones ranked
// first, then the others in their order (a demo proves one entry only);
// `problems` gets the lines that are no entry. Nullopt when the table
// cannot be read, `problems` saying why.
std::optional<std::vector<Judged>> judge(Store& store, std::vector<std::string>& problems);

// "1 point", "25 points".
std::string points_text(int points);

// The table for people to read: rank, points, ticks, date, verified or why not.
std::string listing(const std::vector<Judged>& table);

// The games of one run, kept in the table once it is over.
class Keeper {
public:
    // Reads the table as it stands (unverified: only for the places told while playing).
    explicit Keeper(Store& store);

    // The place a game would take, 1 to kPlaces, counting this run's; 0 for none.
    std::size_t place(const Entry& game) const;
    // A game of this run and its demo, kept while it may enter; its demo
    // is written at once (when no other game holds the table), so that a
    // run stopped short loses no game.
    void offer(const Entry& game, demo::Demo demo);
    // Replays the table, this run's games and the demos no table names
    // (games of runs that stopped short, or kept aside), and saves those
    // that enter; the demos of games that do not are removed once the new
    // table is in place. What could not be saved, a line each.
    std::vector<std::string> save();

private:
    struct Candidate {
        Entry entry;
        demo::Demo demo;
        std::string file;  // its demo's name in the store, once written
    };
    // A game that may enter: the table's, this run's, or a stray's.
    struct Contender {
        Entry entry;
        const Candidate* fresh;  // this run's, its demo perhaps not written yet
    };
    // The demos no table names, proved: those that prove a game go to
    // `contenders`, the others' names to `unproved`.
    void adopt(const std::vector<Judged>& table, std::vector<Contender>& contenders,
               std::vector<std::string>& unproved);
    // This run's games whose demos are written, or written now; their names,
    // or a line each for what could not be.
    std::vector<std::string> keep_aside(std::vector<std::string>& problems);

    Store& store_;
    std::vector<Entry> table_;
    std::vector<Candidate> candidates_;
    std::int64_t began_;
};

// What a place is told as: "Best 3 of 10: 25 points".
std::string place_message(std::size_t place, int points);

// Runs the game from its start state on `recorder` and finishes its recording, offering each
// game of the run to `keeper` as it ends, and telling `tell` the place of
// one that ends in the best ten; the run's exit status. Games played at an
// assisted pace are marked `assisted`.
int keep_games(demo::Recorder& recorder, Keeper& keeper, const std::function<void(const std::string&)>& tell,
               bool assisted = false);

}  // namespace scores
