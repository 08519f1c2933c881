// What the program asks of the SDL2 backend's window and speaker.
#pragma once

#include "platform/backend_layer.h"

#include <cstdint>
#include <string>

namespace sdl {

// How the picture takes the window or the screen.
enum class Look {
    automatic,  // a whole scale of 2 or more where it fills 85 % of what 4:3 can, else filled
    fill,       // as large as fits at 4:3, with sharp edges
    whole,      // the largest whole scale that fits
};

struct Settings {
    bool fullscreen = false;             // start in full screen
    int scale = 0;                       // window scale; 0 is the largest that fits the desktop
    bool mute = false;                   // start muted (Ctrl+M brings the sound back)
    Look look = Look::automatic;         // how the picture takes the window
    bool focus_pause = true;             // losing the focus pauses the game
    int volume = 100;                    // 0 to 100 of the speaker's full level
    const std::uint8_t* icon = nullptr;  // the window's icon: icon_size squared colour indices
    int icon_size = 0;
    const char* window_class = nullptr;  // the window's class (Wayland: app id); unset, the program's name
    std::string keep_file = "";          // where the player's changes are kept for the next run; "" keeps none
};

}  // namespace sdl
