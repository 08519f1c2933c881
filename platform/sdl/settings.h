// What the program asks of the SDL2 backend's window and speaker.
#pragma once

#include "platform/backend_layer.h"

#include <cstdint>

namespace sdl {

struct Settings {
    bool fullscreen = false;             // start in full screen
    int scale = 0;                       // window scale; 0 is the largest that fits the desktop
    bool mute = false;                   // start muted (Ctrl+M brings the sound back)
    bool stretch = false;                // fill the height at 4:3 rather than a whole scale
    bool focus_pause = true;             // losing the focus pauses the game
    int volume = 100;                    // 0 to 100 of the speaker's full level
    const std::uint8_t* icon = nullptr;  // the window's icon: icon_size squared colour indices
    int icon_size = 0;
    const char* window_class = nullptr;  // the window's class (Wayland: app id); unset, the program's name
};

}  // namespace sdl
