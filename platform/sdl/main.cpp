// The executable: the game on the SDL2 backend.
#include "backend.h"
#include "flow/flow.h"
#include "sdl_backend.h"

int main() {
    sdl::Backend backend;
    return device::run(backend, tarvune::main).status;
}
