// What the program hands the SDL2 backend beside the player's preferences:
// the window's icon and class, and where the player's changes are kept.
#pragma once

#include "platform/backend_layer.h"

#include <cstdint>
#include <string>

namespace sdl {

struct Wiring {
    const std::uint8_t* icon = nullptr;  // the window's icon: icon_size squared colour indices
    int icon_size = 0;
    const char* window_class = nullptr;  // the window's class (Wayland: app id); unset, the program's name
    std::string keep_file = "";          // where the player's changes are kept for the next run; "" keeps none
};

}  // namespace sdl
