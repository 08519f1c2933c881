// The executable: the game on the SDL2 backend.
#include "game/flow/flow.h"
#include "platform/host.h"
#include "platform/sdl/sdl_backend.h"

int main() {
    sdl::Backend backend;
    return device::run(backend, tarvune::main);
}
