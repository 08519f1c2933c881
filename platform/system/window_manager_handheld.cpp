#include "platform/system/window_manager.h"

#include "platform/system/wayland.h"

namespace sdl {

// A firmware's own compositor where it runs one, else the screen itself;
// X11 last, for the few that start an X server.
const char* desktop_video_drivers() { return wayland_reachable() ? "wayland,kmsdrm,x11" : "kmsdrm,x11"; }

// Full screen is the only way a handheld shows a window.
bool has_window_manager(SDL_Window*) { return true; }

}  // namespace sdl
