/*
 * Plays games while recording them, and replays demos to show, time or verify them. play puts a
 * Recorder between the game and the screen, which serves a demo file, the player's best ten or
 * both. playdemo shows a demo on the screen, while timedemo and verify take no screen and answer
 * in text. list_scores and watch first have the stored table judged, and watch then hands the
 * chosen entry to playdemo. Problems go to standard error through complain, and the functions
 * return a status for the process.
 */
#include "program/demos.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "host/play.h"
#include "platform/demo/file.h"
#include "platform/demo/player.h"
#include "platform/demo/recorder.h"
#include "platform/host.h"
#include "platform/system/folders.h"
#include "program/assist.h"
#include "program/process.h"
#include "program/scores/replay.h"
#include "program/scores/score_folder.h"
#include "program/scores/verdict.h"

namespace program {

namespace {

// Hands `status` back so that a caller can report and return in one statement; callers that carry
// on ignore it.
int complain(const std::string& what, int status) {
    std::fprintf(stderr, "tarvune: %s\n", what.c_str());
    return status;
}

void tell_cut(const std::string& path, std::uint64_t ticks) {
    complain(
        path + ": the recording was cut short; replayed up to its last record (tick " + std::to_string(ticks) + ")", 0);
}

// The demo's verdict on a run that ended with `status`.
int judged(demo::Player& player, int status, const std::string& path) {
    // An empty verdict means the run kept in step with the demo, so the game's own status is
    // passed on; any other text turns it into kOutOfStep.
    const std::string verdict = player.verdict(status);
    if (player.reached_cut()) tell_cut(path, player.ticks());
    return verdict.empty() ? status : complain(path + ": " + verdict, kOutOfStep);
}

// The recording under way, for a process that ends without returning to
// record() (Xlib ends it when the display is lost).
demo::Output* g_recording = nullptr;

// Runs at exit. play clears g_recording when its game returns, so this acts only on a recording
// that had begun and was still under way.
void keep_cut_short() {
    if (!g_recording || !g_recording->begun()) return;
    g_recording->cut_short();
    complain(g_recording->path() + ": the recording is cut short where the game stopped", 1);
}

}  // namespace

int play(device::Backend& screen, const Play& how) {
    std::string error;
    demo::Output out;
    const bool to_file = !how.record.empty();
    // Opened before the game starts, so a file that cannot be written is refused before anything
    // is played.
    if (to_file && !out.open(how.record, how.force, error)) return complain(error, kBadDemo);
    const std::string folder = how.scores ? sdl::data_folder() : std::string();
    // With neither a demo file nor a score folder nothing would use a recording, so the game gets
    // the bare screen.
    if (!to_file && folder.empty()) return host::play(screen);
    // The best ten keep compact demos: the screen is hashed at every delay
    // only for a demo file.
    demo::Recorder recorder(screen, "tarvune " TARVUNE_VERSION, to_file ? &out : nullptr, to_file);
    // Stamped in the game's time, an assisted game replays at the game's own pace.
    const bool assisted = how.assist && how.assist->tenths() != 10;
    // The game clock counts from this call, so it is made just before play begins.
    if (assisted) recorder.stamp_with(how.assist->game_clock());
    // A static is initialised once, so further calls of play do not register the handler again.
    [[maybe_unused]] static const bool kept = std::atexit(keep_cut_short) == 0;
    g_recording = to_file ? &out : nullptr;
    scores::Folder store(folder);
    scores::Keeper keeper(store);
    int status = 0;
    // No folder here means that a demo file is being written, since the other case has returned
    // above.
    if (folder.empty()) {
        status = host::play(recorder);
        recorder.finish(status);
    } else {
        status = scores::keep_games(recorder, keeper, how.tell, assisted);
    }
    // `out` is local to this call: without this the exit handler would follow a pointer to an
    // object already gone.
    g_recording = nullptr;
    // A game that never opened its screen leaves no demo.
    if (!recorder.failure().empty()) status = complain(recorder.failure(), 1);
    // Trouble in saving the best ten is told to the player but leaves the game's status as it is.
    for (const std::string& problem : keeper.save()) complain(problem, 0);
    return status;
}

int playdemo(device::Backend& screen, const std::string& path, const Viewer& viewer, const std::string& what) {
    std::string error;
    const auto demo = demo::load(path, error);
    if (!demo) return complain(error, kBadDemo);
    // Where its last game begins, found by a replay nobody sees.
    const std::uint64_t paced_from = what.empty() ? 0 : scores::prove(*demo).game_call;
    demo::Player player(*demo, screen, demo::Player::Pace::recorded, paced_from);
    // Without a label the bare file name is shown: demos/a.dem becomes a.dem. Where the path has
    // no slash, npos + 1 wraps to 0 and the whole path is kept.
    tell_replay(player, what.empty() ? path.substr(path.find_last_of("/\\") + 1) : what, viewer);
    return judged(player, host::play(player), path);
}

namespace {

// A game that cannot start replays nothing: say why, as a game does.
bool replayed(const std::string& path) {
    if (!device::no_bitmap_font()) return true;
    complain(path + ": not replayed: " + missing_font_hint(device::config().bitmap_fonts.front()), 1);
    return false;
}

}  // namespace

int timedemo(const std::string& path) {
    std::string error;
    const auto demo = demo::load(path, error);
    if (!demo) return complain(error, kBadDemo);
    // The demo is loaded before the clock starts, so the rate measures the replay and not the
    // reading of the file.
    const auto start = std::chrono::steady_clock::now();
    const scores::Replay run = scores::replay(*demo);
    // The rate printed below takes all the run's delays: 5000 delays in 2 seconds give 2500, even
    // if the last game had only 1000 ticks.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Comes before the verdict and the figures, which would say nothing about the demo if the game
    // could not start.
    if (!replayed(path)) return 1;
    if (run.cut) tell_cut(path, run.delays);
    if (!run.verdict.empty()) return complain(path + ": " + run.verdict, kOutOfStep);
    // Its last game's ticks, as the best ten counts them.
    std::printf("ticks %" PRIu64 "\nlives %d\npoints %d\nframe %016" PRIx64 "\nticks/s %.0f\n",
                run.games.empty() ? run.delays : run.games.back().ticks, run.lives,
                run.games.empty() ? 0 : run.games.back().points, run.frame,
                seconds > 0 ? double(run.delays) / seconds : 0.0);
    return run.status;
}

int verify(const std::string& path, bool as_json) {
    std::string error;
    const scores::Verdict verdict = scores::verify(demo::load(path, error), error);
    // A file that did not load was not replayed, so its own error is reported below instead of the
    // font's.
    if (verdict.demo && !replayed(path)) return 1;
    // JSON goes to standard output whatever the outcome, plain text only for a verified demo. A
    // non-zero status adds a line on standard error in both modes.
    if (as_json)
        std::puts(scores::json(verdict).c_str());
    else if (verdict.outcome == scores::Outcome::verified)
        std::printf("%s: %s\n", path.c_str(), scores::summary(verdict).c_str());
    const int status = scores::status_of(verdict);
    if (status != 0)
        complain(verdict.outcome == scores::Outcome::unreadable ? verdict.why : path + ": " + scores::summary(verdict),
                 0);
    return status;
}

namespace {

// The table in the player's folder, every entry replayed.
std::optional<std::vector<scores::Judged>> judged_scores(std::string& where) {
    const std::string folder = sdl::data_folder();
    if (folder.empty()) {
        complain("no folder for the best ten: neither XDG_DATA_HOME nor HOME is set", 0);
        return std::nullopt;
    }
    scores::Folder store(folder);
    where = store.table_path();
    std::vector<std::string> problems;
    // No table means failure, and judge must then have left the cause first in `problems`. A table
    // can also come with problems, which are told while the table is still returned.
    auto table = scores::judge(store, problems);
    if (!table) {
        complain(problems.front() + " (the best ten are left as they are)", 0);
        return std::nullopt;
    }
    for (const std::string& problem : problems) complain(where + ": " + problem, 0);
    return table;
}

}  // namespace

int list_scores() {
    std::string where;
    const auto table = judged_scores(where);
    if (!table) return 1;
    std::printf("The best ten, in %s:\n", where.c_str());
    std::fputs(table->empty() ? "no game yet\n" : scores::listing(*table).c_str(), stdout);
    return 0;
}

int watch(device::Backend& screen, int rank, const Viewer& viewer) {
    std::string where;
    const auto table = judged_scores(where);
    if (!table) return 1;
    // An entry with an empty why_not is a verified one; with 3 of them, rank 4 is refused before
    // anything is shown.
    const auto verified = std::count_if(table->begin(), table->end(), [](auto& j) { return j.why_not.empty(); });
    if (rank > verified)
        return complain(where + ": the best ten have " + std::to_string(verified) + " verified entries, not " +
                            std::to_string(rank),
                        kBadDemo);
    // Ranks count from 1, so rank 1 is entry 0.
    const scores::Entry& entry = (*table)[std::size_t(rank - 1)].entry;
    // The label is not empty, so playdemo looks for the start of the demo's last game and paces
    // the replay from there.
    return playdemo(screen, io::in_folder(sdl::data_folder(), entry.demo), viewer,
                    "best " + std::to_string(rank) + ": " + scores::points_text(entry.points));
}

}  // namespace program
