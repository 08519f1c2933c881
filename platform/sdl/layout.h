// Where the 640x480 picture goes in the window: sharp pixels at a whole
// scale, or stretched to fill the height, always 4:3 and centred on black.
#pragma once

#include "platform/backend_layer.h"

#include <SDL.h>

namespace sdl {

// The largest whole scale of the screen that fits `width` x `height`, at least 1.
int whole_scale(int width, int height);

// The picture's rectangle in an area of `width` x `height`: at the largest
// whole scale that fits, or, when `stretch` is set or not even scale 1 fits,
// as large as fits at 4:3; centred either way.
SDL_Rect picture_rect(int width, int height, bool stretch);

}  // namespace sdl
