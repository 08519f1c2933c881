// Where the 640x480 picture goes in the window: sharp pixels at a whole
// scale, or filled to the window at 4:3 with sharp edges; centred on black.
#pragma once

#include "platform/backend_layer.h"

#include <SDL.h>

#include "platform/preferences/preferences.h"

namespace sdl {

// The largest whole scale of the screen that fits `width` x `height`, at least 1.
int whole_scale(int width, int height);

// The picture's rectangle in an area of `width` x `height` for `look`,
// centred; where not even scale 1 fits, as large as fits at 4:3.
SDL_Rect picture_rect(int width, int height, prefs::Look look);

// Whether `picture` is a whole multiple of the screen, every game pixel a square block.
bool is_whole_scale(const SDL_Rect& picture);

// The look a player sees at `picture`, as a choice: whole or fill.
inline prefs::Look shown_look(const SDL_Rect& picture) {
    return is_whole_scale(picture) ? prefs::Look::whole : prefs::Look::fill;
}

}  // namespace sdl
