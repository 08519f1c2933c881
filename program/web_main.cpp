// The page's program: the game on the web backend, with the fonts that the
// build packed into the page's file system.
#include "game/flow/flow.h"
#include "platform/host.h"
#include "platform/web/web_backend.h"

int main() {
    device::config() = {{"/fonts/Uni2-VGA8.psf"}, {"/fonts"}};
    web::Backend backend;
    const int status = device::run(backend, tarvune::main);
    web::ended(status);
    return status;
}
