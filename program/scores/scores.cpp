/*
 * Records games as they are played, ranks them, and keeps the best in a store where each entry
 * must be borne out by replaying its demo. keep_games() runs the game and offers each finished one
 * to the Keeper, which holds it as a candidate. save() then judges the table afresh, merges in the
 * candidates and any demos no entry names, and writes the result. Judging, merging and adopting
 * all replay through prover(). Demos are written before the table that names them and removed only
 * after it.
 */
#include "program/scores/scores.h"

#include <algorithm>
#include <cinttypes>
#include <ctime>

#include "game/state.h"
#include "host/play.h"
#include "program/scores/game_watch.h"
#include "program/scores/replay.h"

namespace scores {

namespace {

// A game enters only with a point at least.
bool may_enter(const Entry& e) { return e.points > 0; }

std::string date_text(std::int64_t date) {
    const std::time_t t = std::time_t(date);
    std::tm local{};
    char text[32] = "?";
    if (localtime_r(&t, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// The clock's seconds as the demo's game last read them: no game ends before.
std::int64_t last_clock_reading(const demo::Demo& demo) {
    const auto last = std::find_if(demo.events.rbegin(), demo.events.rend(),
                                   [](const demo::Event& e) { return e.kind == demo::Kind::clock; });
    return last == demo.events.rend() ? 0 : std::int64_t(last->value);
}

}  // namespace

Proof prove(const demo::Demo& demo) {
    const Replay run = replay(demo);
    // Only the last game counts: a demo ends with the game it stands for, and earlier ones are
    // just the way there. With no game, back() must not be called.
    const Game last = run.games.empty() ? Game{} : run.games.back();
    Proof proof{run.verdict, last.points, last.ticks, run.game_call};
    if (demo.cut_short)
        proof.why_not = "it is cut short";
    else if (!proof.why_not.empty())
        proof.why_not = "it is " + proof.why_not;
    else if (run.games.empty())
        proof.why_not = "it plays no game";
    return proof;
}

// Handed out by reference, so that assigning to it changes how disproof() and adopt() prove from
// then on.
Prover& prover() {
    static Prover host = prove;
    return host;
}

// Empty when the entry holds. The date is compared first, as it needs no replay: with a last
// reading of 1000, 999 fails and 1000 passes.
std::string disproof(const Entry& entry, const demo::Demo& demo) {
    if (entry.date < last_clock_reading(demo)) return "its date is before its demo's last clock reading";
    const Proof proof = prover()(demo);
    if (!proof.why_not.empty()) return "its demo: " + proof.why_not;
    if (proof.points != entry.points) return "its demo ends the game with " + points_text(proof.points);
    if (proof.ticks != entry.ticks) return "its demo ends the game in " + std::to_string(proof.ticks) + " ticks";
    if (demo.final_hash != entry.hash) return "its demo ends on another screen";
    return {};
}

std::string points_text(int points) { return std::to_string(points) + (points == 1 ? " point" : " points"); }

// Gives the ranked entries first, then the refused ones with their reasons. Only an unreadable
// table gives nullopt; an empty one gives an empty list.
std::optional<std::vector<Judged>> judge(Store& store, std::vector<std::string>& problems) {
    std::string text, why;
    if (!store.table(text, why)) {
        problems.push_back(why);
        return std::nullopt;
    }
    std::vector<Judged> verified, others;
    for (const Entry& e : read(text, problems)) {
        const auto demo = store.demo(e.demo, why);
        // A failed load leaves its reason in why. A loaded demo overwrites it, with nothing when
        // the entry holds, so an earlier entry's reason doesn't carry over.
        if (demo) why = disproof(e, *demo);
        (why.empty() ? verified : others).push_back({e, why});
    }
    std::sort(verified.begin(), verified.end(),
              [](const Judged& a, const Judged& b) { return better(a.entry, b.entry); });
    std::vector<Judged> ranked;
    // Entries that share a demo agree on points and ticks once verified, so after the sort the one
    // with the earliest date comes first and is kept. Repeats leave before places are counted, or
    // they would push others out.
    for (Judged& j : verified) {
        const bool again =
            std::any_of(ranked.begin(), ranked.end(), [&](auto& r) { return r.entry.demo == j.entry.demo; });
        if (again)
            others.push_back({j.entry, "its demo proves a better entry"});
        else
            ranked.push_back(j);
    }
    // Of 12 ranked entries, those at indexes 10 and 11 are marked; their demos did prove them.
    for (std::size_t i = kPlaces; i < ranked.size(); ++i) ranked[i].why_not = "not among the best ten";
    ranked.insert(ranked.end(), others.begin(), others.end());
    return ranked;
}

std::string listing(const std::vector<Judged>& table) {
    std::string text;
    std::size_t rank = 0;
    for (const Judged& j : table) {
        char line[128];
        // Only verified entries use up a rank, so the numbers run on without gaps past a "-" row.
        const std::string place = j.why_not.empty() ? std::to_string(++rank) : "-";
        std::snprintf(line, sizeof line, "%3s %5d %-6s %7" PRIu64 " ticks  %s  ", place.c_str(), j.entry.points,
                      j.entry.points == 1 ? "point" : "points", j.entry.ticks, date_text(j.entry.date).c_str());
        text += line + (j.why_not.empty() ? "verified" : "not verified: " + j.why_not) +
                (j.entry.assisted ? ", assisted" : "") + "\n";
    }
    return text;
}

// The table read here serves place() and the first check in save(), and is not replayed. If it
// can't be read it stays empty; save() reads again and tells why. The start time later separates
// an older run's temporary files from this one's.
Keeper::Keeper(Store& store) : store_(store), began_(std::int64_t(std::time(nullptr))) {
    std::vector<std::string> problems;
    std::string text, why;
    if (store.table(text, why)) table_ = read(text, problems);
}

// Counts from 1, with 0 for no place: three better entries in the table and one better candidate
// give 5, and ten better ones give 0. An equal entry is not ahead.
std::size_t Keeper::place(const Entry& game) const {
    if (!may_enter(game)) return 0;
    std::size_t ahead = 0;
    for (const Entry& e : table_) ahead += better(e, game);
    for (const Candidate& c : candidates_) ahead += better(c.entry, game);
    return ahead < kPlaces ? ahead + 1 : 0;
}

void Keeper::offer(const Entry& game, demo::Demo demo) {
    if (!may_enter(game)) return;
    Candidate fresh{game, demo::compact(std::move(demo)), {}};
    std::string why;
    // Written at once, so the demo is on disk even if the run never reaches save(). The lock is
    // not waited for, as that would hold up the game; without it the file name stays empty and
    // save() writes the demo.
    if (place(game) && store_.lock(false, why)) {
        fresh.file = store_.add_demo(fresh.demo, game.date, why);
        store_.unlock();
    }
    candidates_.push_back(std::move(fresh));
    std::sort(candidates_.begin(), candidates_.end(),
              [](const Candidate& a, const Candidate& b) { return better(a.entry, b.entry); });
    // A candidate dropped here may already have its demo on disk; adopt() then meets it as a demo
    // nobody names.
    if (candidates_.size() > kPlaces) candidates_.resize(kPlaces);
}

namespace {

bool named(const std::vector<Entry>& table, const std::string& name) {
    return std::any_of(table.begin(), table.end(), [&](const Entry& e) { return e.demo == name; });
}

std::string names(const std::vector<std::string>& files) {
    std::string text;
    for (const std::string& f : files) text += (text.empty() ? "" : ", ") + f;
    return text;
}

std::string not_saved(const Entry& e, const std::string& why) {
    return "a game of " + points_text(e.points) + " is not saved: " + why;
}

}  // namespace

// Takes in demos that neither the table nor a candidate names, such as those of a run that stopped
// before saving. A proved one contends, dated by its file but never before its last clock reading;
// the others go to unproved, which save() removes.
void Keeper::adopt(const std::vector<Judged>& table, std::vector<Contender>& contenders,
                   std::vector<std::string>& unproved) {
    for (const Store::Stray& s : store_.demos()) {
        const bool ours =
            std::any_of(candidates_.begin(), candidates_.end(), [&](auto& c) { return c.file == s.name; });
        if (ours || std::any_of(table.begin(), table.end(), [&](auto& j) { return j.entry.demo == s.name; })) continue;
        std::string why;
        const auto demo = store_.demo(s.name, why);
        if (!demo) continue;  // perhaps only unreadable now: left alone
        const Proof proof = prover()(*demo);
        if (proof.why_not.empty() && may_enter({proof.points, 0, 0, 0, {}}))
            contenders.push_back(
                {{proof.points, proof.ticks, std::max(s.date, last_clock_reading(*demo)), demo->final_hash, s.name},
                 nullptr});
        else
            unproved.push_back(s.name);
    }
}

std::vector<std::string> Keeper::keep_aside(std::vector<std::string>& problems) {
    std::vector<std::string> kept;
    for (Candidate& c : candidates_) {
        std::string why;
        // The lock was let go after offer(), so another game may have removed the file since; it
        // is then written again.
        if (c.file.empty() || !store_.has_demo(c.file)) c.file = store_.add_demo(c.demo, c.entry.date, why);
        if (c.file.empty())
            problems.push_back(not_saved(c.entry, why));
        else
            kept.push_back(c.file);
    }
    return kept;
}

std::vector<std::string> Keeper::save() {
    std::vector<std::string> problems;
    const auto stray = [&](const Store::Stray& s) {
        return !named(table_, s.name) &&
               std::none_of(candidates_.begin(), candidates_.end(), [&](auto& c) { return c.file == s.name; });
    };
    const std::vector<Store::Stray> demos = store_.demos();
    // With nothing to add, adopt or clear away, the table is neither locked nor replayed.
    if (candidates_.empty() && std::none_of(demos.begin(), demos.end(), stray) && !store_.has_leftovers(began_))
        return problems;
    std::string why, unlocked;
    // A failed lock doesn't stop the save: losing the games would be worse, so it is told at the
    // end.
    const bool locked = store_.lock(true, unlocked);
    std::vector<std::string> unread;
    const auto judged = judge(store_, unread);
    // A table that can't be read is not overwritten, as its entries would be lost. judge() gives a
    // problem before it returns nullopt, so front() is there.
    if (!judged) {
        const std::vector<std::string> kept = keep_aside(problems);
        problems.push_back(unread.front() + ": the best ten are left as they are" +
                           (kept.empty() ? "" : "; this run's games are kept aside in " + names(kept)));
        store_.unlock();
        candidates_.clear();
        return problems;
    }
    std::vector<Contender> contenders;
    std::vector<Entry> listed, unverified;  // the table's entries: all, and those kept as they are
    for (const Judged& j : *judged) {
        listed.push_back(j.entry);
        if (j.why_not.empty())
            contenders.push_back({j.entry, nullptr});
        else
            unverified.push_back(j.entry);
    }
    // A candidate already listed was adopted by another game's save and contends through its
    // entry. The pointers reach into candidates_, which must not change until they are used up.
    for (const Candidate& c : candidates_)
        if (!named(listed, c.file) && disproof(c.entry, c.demo).empty()) contenders.push_back({c.entry, &c});
    std::vector<std::string> gone;  // demos no table will name
    adopt(*judged, contenders, gone);
    std::sort(contenders.begin(), contenders.end(),
              [](const Contender& a, const Contender& b) { return better(a.entry, b.entry); });

    // Only games whose demos are safely written take a place.
    std::vector<Entry> table;
    std::vector<std::string> fresh;  // this run's demos the new table names
    // A game whose demo can't be written takes no place, and the next moves up: of 11 contenders
    // with one failure, the other 10 all get in.
    for (const Contender& c : contenders) {
        if (table.size() == kPlaces) {
            gone.push_back(c.fresh ? c.fresh->file : c.entry.demo);
            continue;
        }
        Entry e = c.entry;
        if (c.fresh) {
            e.demo = c.fresh->file;
            if (e.demo.empty() || !store_.has_demo(e.demo)) e.demo = store_.add_demo(c.fresh->demo, e.date, why);
            if (e.demo.empty()) {
                problems.push_back(not_saved(e, why));
                continue;
            }
            fresh.push_back(e.demo);
        }
        table.push_back(e);
    }
    for (const Candidate& c : candidates_)
        if (!c.file.empty() && !named(table, c.file) && !named(listed, c.file)) gone.push_back(c.file);
    // A duplicate of an entry the table keeps goes; every other entry that
    // does not verify stays as it was.
    for (const Entry& e : unverified)
        if (!named(table, e.demo)) table.push_back(e);
    // The table goes first: a stop before the removals leaves spare files, not entries without
    // demos. A name in gone is checked again, since a demo written anew may have taken it.
    if (store_.set_table(write(table), why)) {
        for (const std::string& name : gone)
            if (!name.empty() && !named(table, name)) store_.remove_demo(name);
        store_.remove_leftovers(began_);
        if (!locked) problems.push_back(unlocked + " (the best ten are saved without the lock)");
    } else {
        // What the table on disk names is not known: nothing is removed.
        problems.push_back("the best ten are not saved: " + why +
                           (fresh.empty() ? "" : "; this run's games are kept aside in " + names(fresh)));
    }
    store_.unlock();
    candidates_.clear();
    return problems;
}

std::string place_message(std::size_t place, int points) {
    return "Best " + std::to_string(place) + " of " + std::to_string(kPlaces) + ": " + points_text(points);
}

int keep_games(demo::Recorder& recorder, Keeper& keeper, const std::function<void(const std::string&)>& tell,
               bool assisted) {
    program::GameWatch watch(recorder);
    // Dated as it ends, never before its own last reading of the clock: a
    // host's virtual clock may run ahead of the wall's (fast forward).
    const auto game = [assisted](const program::GameWatch::Moment& m, const demo::Demo& demo) {
        return Entry{m.points, m.ticks, std::max(std::int64_t(std::time(nullptr)), last_clock_reading(demo)),
                     m.hash,   {},      assisted};
    };
    // A game is offered as it ends, at its prompt; one still going when the
    // run ends, with the whole run's demo.
    bool offered = false;
    // Runs before the recorder sees the key wait, so the cut ends at the call count reached as the
    // question appears. The place is asked for before the offer adds the game to the candidates.
    watch.at_prompt = [&](const program::GameWatch::Moment& m) {
        demo::Demo cut = recorder.cut(m.call, m.hash);
        const Entry ended = game(m, cut);
        if (const std::size_t place = keeper.place(ended))
            tell(place_message(place, m.points) + (assisted ? ", assisted" : ""));
        keeper.offer(ended, std::move(cut));
        offered = true;
    };
    // Called as the next game begins, so that one counts as not yet offered. If the player quits
    // midway through a second game, the first was offered at its prompt and the second is offered
    // below.
    watch.at_game_end = [&](const program::GameWatch::Moment&) { offered = false; };
    // From the state a replay starts from, whatever was proved before.
    const int status = host::play(watch);
    const demo::Demo whole = recorder.finish(status);
    if (recorder.opened() && watch.playing() && !offered) {
        // The demo is copied, not moved: game() reads it too, and the order in which arguments are
        // evaluated is not fixed.
        keeper.offer(game({whole.end_call, whole.final_hash, points, watch.ticks()}, whole), whole);
    }
    return status;
}

}  // namespace scores
