#include "platform/system/session_bus.h"

#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace sdl {

namespace {

constexpr char kAddress[] = "DBUS_SESSION_BUS_ADDRESS";

// Where D-Bus finds a session bus by itself: the address in the environment
// (set, even empty, it is all D-Bus looks at), else the user's own bus
// socket in $XDG_RUNTIME_DIR.
bool session_bus_known() {
    if (std::getenv(kAddress)) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    struct stat socket;
    return stat((std::string(runtime) + "/bus").c_str(), &socket) == 0 && S_ISSOCK(socket.st_mode) &&
           socket.st_uid == getuid();
}

}  // namespace

// Knowing of no bus, D-Bus would run dbus-launch, which starts a bus daemon
// for the X display (or fails, having looked for itself along the PATH). An
// address of a kind it does not know, it refuses at once.
void without_bus_launch(const std::function<void()>& start) {
    if (session_bus_known()) return start();
    setenv(kAddress, "disabled:", 1);
    start();
    unsetenv(kAddress);
}

}  // namespace sdl
