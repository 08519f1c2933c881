/*
 * Plays a demo through the game with three layers stacked: an unseen screen, the demo's player
 * over it, and a watch on top that splits the run into games.
 */
#include "program/scores/replay.h"

#include "game/state.h"
#include "host/play.h"
#include "platform/demo/player.h"
#include "platform/demo/unseen.h"
#include "platform/host.h"
#include "program/scores/game_watch.h"

namespace scores {

Replay replay(const demo::Demo& demo) {
    demo::Unseen screen;
    demo::Player player(demo, screen, demo::Player::Pace::flat_out);
    program::GameWatch watch(player);
    Replay run;
    watch.at_game_end = [&](const program::GameWatch::Moment& end) { run.games.push_back({end.points, end.ticks}); };
    run.status = host::play(watch);
    run.verdict = player.verdict(run.status);
    run.cut = player.reached_cut();
    run.departed_tick = player.departed_tick();
    run.departed_call = player.departed_call();
    run.departure = player.departure();
    run.delays = player.ticks();
    // The watch reports a game only as the next begins, so the last is added here: two games give
    // one report and this.
    if (watch.playing()) run.games.push_back({points, watch.ticks()});
    run.game_call = watch.game_call();
    run.lives = frtlives < 0 ? 0 : frtlives;
    run.frame = demo::frame_hash(device::pixels(), demo.version);
    return run;
}

}  // namespace scores
