#include "platform/system/window_manager.h"

namespace sdl {

const char* desktop_video_drivers() { return "windows"; }

// Windows's own desktop manages every window.
bool has_window_manager(SDL_Window*) { return true; }

}  // namespace sdl
