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
    // Held while the table is read and rewritten, against another game doing the same.
    virtual void lock() {}
    virtual void unlock() {}
    // The table's text; empty when there is none yet.
    virtual std::string table() = 0;
    // The demo named `name`; nullopt with what is wrong with it.
    virtual std::optional<demo::Demo> demo(const std::string& name, std::string& why) = 0;
    // Saves `demo` of a game that ended at `date` under a new name: the name,
    // or empty with why.
    virtual std::string add_demo(const demo::Demo& demo, std::int64_t date, std::string& why) = 0;
    // Replaces the table's text; false with why.
    virtual bool set_table(const std::string& text, std::string& why) = 0;
    virtual void remove_demo(const std::string& name) = 0;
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
// Why `demo` does not prove `entry`, or empty when it does.
std::string disproof(const Entry& entry, const demo::Demo& demo);

// An entry as read, with why it is not verified (empty when it is).
struct Judged {
    Entry entry;
    std::string why_not;
};
// The table in `store` with every entry replayed: the verified ones ranked
// first, then the others in their order; `problems` gets the lines that are
// no entry.
std::vector<Judged> judge(Store& store, std::vector<std::string>& problems);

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
    // A game of this run and its demo, kept while it may enter.
    void offer(const Entry& game, demo::Demo demo);
    // Replays the table and this run's games and saves those that enter
    // with their demos; what could not be saved, a line each.
    std::vector<std::string> save();

private:
    struct Candidate {
        Entry entry;
        demo::Demo demo;
    };
    Store& store_;
    std::vector<Entry> table_;
    std::vector<Candidate> candidates_;
};

// What a place is told as: "Best 3 of 10: 25 points".
std::string place_message(std::size_t place, int points);

// Runs the game on `recorder` and finishes its recording, offering each
// game of the run to `keeper` as it ends, and telling `tell` the place of
// one that ends in the best ten; the run's exit status.
int keep_games(demo::Recorder& recorder, Keeper& keeper, const std::function<void(const std::string&)>& tell);

}  // namespace scores
