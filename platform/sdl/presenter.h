// One way of putting the picture on the window: the window's own surface,
// X11 shared memory, or a texture a renderer scales. The window chooses one,
// falls back to the next when it fails, and keeps the frame; a presenter
// draws what it is handed.
#pragma once

#include "platform/backend_layer.h"

#include <span>

#include "platform/backend.h"
#include "platform/sdl/layout.h"
#include "platform/sdl/painter.h"

namespace sdl {

// What one present shows.
struct Scene {
    std::span<const device::Rect> changed;  // the screen's rectangles changed since the last present
    bool whole = false;                     // everything must be drawn, changed or not
    prefs::Look look = prefs::Look::automatic;
};

class Presenter {
public:
    virtual ~Presenter() = default;

    // The size the picture is laid out in: the window's drawing area.
    virtual void output_size(int& width, int& height) const = 0;
    // Shows `scene` as `painter` draws it, sending only what changed unless
    // all must be; false, with nothing shown, where there is nothing to draw on.
    virtual bool present(const Scene& scene, Painter& painter) = 0;
};

}  // namespace sdl
