// What the program asks of the SDL2 backend's window and speaker.
#pragma once

#include "platform/backend_layer.h"

namespace sdl {

struct Settings {
    bool fullscreen = false;  // start in full screen
    int scale = 0;            // window scale; 0 is the largest that fits the desktop
    bool mute = false;        // never open the audio device
};

}  // namespace sdl
