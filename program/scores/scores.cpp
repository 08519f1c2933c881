#include "program/scores/scores.h"

#include <algorithm>
#include <cinttypes>
#include <ctime>

#include "game/flow/flow.h"
#include "game/state.h"
#include "platform/demo/player.h"
#include "platform/demo/unseen.h"
#include "platform/host.h"
#include "program/scores/game_watch.h"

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

}  // namespace

Proof prove(const demo::Demo& demo) {
    reset_state();
    demo::Unseen screen;
    demo::Player player(demo, screen, demo::Player::Pace::flat_out);
    program::GameWatch watch(player);
    const int status = device::run(watch, tarvune::main);
    Proof proof{player.verdict(status), points, watch.ticks(), watch.game_call()};
    if (demo.cut_short)
        proof.why_not = "it is cut short";
    else if (!proof.why_not.empty())
        proof.why_not = "it is " + proof.why_not;
    else if (!watch.playing())
        proof.why_not = "it plays no game";
    return proof;
}

std::string disproof(const Entry& entry, const demo::Demo& demo) {
    const Proof proof = prove(demo);
    if (!proof.why_not.empty()) return "its demo: " + proof.why_not;
    if (proof.points != entry.points) return "its demo ends the game with " + points_text(proof.points);
    if (proof.ticks != entry.ticks) return "its demo ends the game in " + std::to_string(proof.ticks) + " ticks";
    if (demo.final_hash != entry.hash) return "its demo ends on another screen";
    return {};
}

std::string points_text(int points) { return std::to_string(points) + (points == 1 ? " point" : " points"); }

std::vector<Judged> judge(Store& store, std::vector<std::string>& problems) {
    std::vector<Judged> verified, others;
    for (const Entry& e : read(store.table(), problems)) {
        std::string why;
        const auto demo = store.demo(e.demo, why);
        if (demo) why = disproof(e, *demo);
        (why.empty() ? verified : others).push_back({e, why});
    }
    std::sort(verified.begin(), verified.end(),
              [](const Judged& a, const Judged& b) { return better(a.entry, b.entry); });
    for (std::size_t i = kPlaces; i < verified.size(); ++i) verified[i].why_not = "not among the best ten";
    verified.insert(verified.end(), others.begin(), others.end());
    return verified;
}

std::string listing(const std::vector<Judged>& table) {
    std::string text;
    std::size_t rank = 0;
    for (const Judged& j : table) {
        char line[128];
        const std::string place = j.why_not.empty() ? std::to_string(++rank) : "-";
        std::snprintf(line, sizeof line, "%3s %5d %-6s %7" PRIu64 " ticks  %s  ", place.c_str(), j.entry.points,
                      j.entry.points == 1 ? "point" : "points", j.entry.ticks, date_text(j.entry.date).c_str());
        text += line + (j.why_not.empty() ? "verified" : "not verified: " + j.why_not) + "\n";
    }
    return text;
}

Keeper::Keeper(Store& store) : store_(store) {
    std::vector<std::string> problems;
    table_ = read(store.table(), problems);
}

std::size_t Keeper::place(const Entry& game) const {
    if (!may_enter(game)) return 0;
    std::size_t ahead = 0;
    for (const Entry& e : table_) ahead += better(e, game);
    for (const Candidate& c : candidates_) ahead += better(c.entry, game);
    return ahead < kPlaces ? ahead + 1 : 0;
}

void Keeper::offer(const Entry& game, demo::Demo demo) {
    if (!may_enter(game)) return;
    candidates_.push_back({game, demo::compact(std::move(demo))});
    std::sort(candidates_.begin(), candidates_.end(),
              [](const Candidate& a, const Candidate& b) { return better(a.entry, b.entry); });
    if (candidates_.size() > kPlaces) candidates_.resize(kPlaces);
}

std::vector<std::string> Keeper::save() {
    std::vector<std::string> problems;
    if (candidates_.empty()) return problems;
    store_.lock();
    std::vector<std::string> unread;
    const std::vector<Judged> judged = judge(store_, unread);
    struct Ranked {
        Entry entry;
        const demo::Demo* fresh;  // this run's demo, not saved yet
    };
    std::vector<Ranked> ranked;
    std::vector<Entry> kept_aside;  // entries not verified: kept as they were
    for (const Judged& j : judged)
        if (j.why_not.empty())
            ranked.push_back({j.entry, nullptr});
        else
            kept_aside.push_back(j.entry);
    for (const Candidate& c : candidates_)
        if (disproof(c.entry, c.demo).empty()) ranked.push_back({c.entry, &c.demo});
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return better(a.entry, b.entry); });
    std::vector<Entry> table;
    std::vector<std::string> added;
    for (std::size_t i = 0; i < ranked.size() && i < kPlaces; ++i) {
        Entry e = ranked[i].entry;
        std::string why;
        if (ranked[i].fresh) {
            e.demo = store_.add_demo(*ranked[i].fresh, e.date, why);
            if (e.demo.empty()) {
                problems.push_back("a game of " + std::to_string(e.points) + " points is not saved: " + why);
                continue;
            }
            added.push_back(e.demo);
        }
        table.push_back(e);
    }
    table.insert(table.end(), kept_aside.begin(), kept_aside.end());
    std::string why;
    if (!store_.set_table(write(table), why)) {
        problems.push_back("the best ten are not saved: " + why);
        for (const std::string& name : added) store_.remove_demo(name);
    } else {
        const auto in_table = [&](const std::string& name) {
            return std::any_of(table.begin(), table.end(), [&](const Entry& e) { return e.demo == name; });
        };
        for (std::size_t i = kPlaces; i < ranked.size(); ++i)
            if (!ranked[i].fresh && !in_table(ranked[i].entry.demo)) store_.remove_demo(ranked[i].entry.demo);
    }
    store_.unlock();
    candidates_.clear();
    return problems;
}

std::string place_message(std::size_t place, int points) {
    return "Best " + std::to_string(place) + " of " + std::to_string(kPlaces) + ": " + points_text(points);
}

int keep_games(demo::Recorder& recorder, Keeper& keeper, const std::function<void(const std::string&)>& tell) {
    program::GameWatch watch(recorder);
    const auto game = [](const program::GameWatch::Moment& m) {
        return Entry{m.points, m.ticks, std::int64_t(std::time(nullptr)), m.hash, {}};
    };
    watch.at_prompt = [&](const program::GameWatch::Moment& m) {
        if (const std::size_t place = keeper.place(game(m))) tell(place_message(place, m.points));
    };
    watch.at_game_end = [&](const program::GameWatch::Moment& m) {
        keeper.offer(game(m), recorder.cut(m.call, m.hash));
    };
    const int status = device::run(watch, tarvune::main);
    const demo::Demo whole = recorder.finish(status);
    if (recorder.opened() && watch.playing()) {
        keeper.offer(game({whole.end_call, whole.final_hash, points, watch.ticks()}), whole);
    }
    return status;
}

}  // namespace scores
