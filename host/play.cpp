/*
 * Resets the shared game state before device::run is given the game's main.
 */
#include "host/play.h"

#include "game/flow/flow.h"
#include "game/state.h"
#include "platform/host.h"

namespace host {

int play(device::Backend& backend) {
    reset_state();
    return device::run(backend, tarvune::main);
}

}  // namespace host
