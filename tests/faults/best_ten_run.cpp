// A run of the game as a player's would be, the pilot playing on the
// headless screen, its games kept in the best ten of the player's folder
// ($XDG_DATA_HOME/tarvune) and each problem told on standard error as the
// game tells it: what the fault suite makes fail.
//   best_ten_run GOAL...   one game a goal, steered to that many points
//                          and then into the balls; 0 alone: a run of no game
// With TARVUNE_KILLED_AT_PROMPT set, the run is killed (SIGKILL) at its
// last prompt, as a player's may be while it waits there.
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/state.h"
#include "platform/demo/recorder.h"
#include "platform/headless/headless.h"
#include "platform/system/folders.h"
#include "program/scores/score_folder.h"
#include "program/scores/scores.h"
#include "tests/pilot.h"

int main(int argc, char** argv) {
    std::vector<int> goals;
    for (int i = 1; i < argc; ++i) goals.push_back(std::atoi(argv[i]));
    if (goals.empty()) {
        std::fprintf(stderr, "usage: best_ten_run GOAL...\n");
        return 2;
    }
    reset_state();
    headless::Backend screen;
    screen.set_start_seconds(1000000);
    Pilot pilot(screen);
    std::size_t game = 0;
    pilot.aim = [&] { return points < goals[std::min(game, goals.size() - 1)] ? Aim::gift : Aim::ball; };
    const bool killed = std::getenv("TARVUNE_KILLED_AT_PROMPT");
    pilot.at_prompt = [&] {
        if (++game < goals.size()) return static_cast<unsigned char>('y');
        if (killed) ::kill(::getpid(), SIGKILL);
        return static_cast<unsigned char>('n');
    };
    scores::Folder store(sdl::data_folder());
    demo::Recorder recorder(pilot, "tarvune " TARVUNE_VERSION);
    scores::Keeper keeper(store);
    const int status = scores::keep_games(recorder, keeper, [](const std::string&) {});
    for (const std::string& problem : keeper.save()) std::fprintf(stderr, "tarvune: %s\n", problem.c_str());
    return status;
}
