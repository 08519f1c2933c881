/*
 * Judges from environment variables alone, without connecting; a relative WAYLAND_DISPLAY counts
 * only through a non-empty XDG_RUNTIME_DIR.
 */
#include "platform/system/wayland.h"

#include <cstdlib>

namespace sdl {

bool wayland_reachable() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return std::getenv("WAYLAND_SOCKET") || (display && display[0] == '/') || (runtime && runtime[0] != '\0');
}

}  // namespace sdl
