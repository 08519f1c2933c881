// What the program asks of the SDL2 backend's window and speaker.
#pragma once

#if !defined(TARVUNE_LAYER_BACKEND) && !defined(TARVUNE_LAYER_PROGRAM) && !defined(TARVUNE_LAYER_TEST)
#error "a backend's headers are for programs and tests: the game and the device never see one"
#endif

namespace sdl {

struct Settings {
    bool fullscreen = false;  // start in full screen
    int scale = 0;            // window scale; 0 is the largest that fits the desktop
    bool mute = false;        // never open the audio device
};

}  // namespace sdl
