// Presenting on a 32-bit surface the size of the window: the window's own
// (SDL's), or one in shared memory with the X server (shm_presenter.h).
#pragma once

#include "platform/backend_layer.h"

#include <SDL.h>

#include <span>
#include <vector>

#include "platform/sdl/presenter.h"

namespace sdl {

class SurfacePresenter : public Presenter {
public:
    void output_size(int& width, int& height) const override;
    // The picture, a whole scale or filled, centred on black, and the
    // message over it; only the changed rectangles are converted and sent,
    // unless all must be. The layout comes from the surface, which is the
    // window's real size.
    bool present(const Scene& scene, Painter& painter) override;

protected:
    explicit SurfacePresenter(SDL_Window* window) : window_(window) {}

    // A 32-bit surface of `width` x `height` to draw the next frame on; null
    // where none can be had.
    virtual SDL_Surface* surface(int width, int height) = 0;
    // Sends the surface's `rects` to the display (all of it when none).
    virtual void send(std::span<const SDL_Rect> rects) = 0;

    SDL_Window* window_;

private:
    std::vector<SDL_Rect> sent_;  // the rectangles a present sends (kept: no allocation a frame)
};

// SDL's own window surface: X11's without shared memory, or Windows's.
class WindowSurfacePresenter final : public SurfacePresenter {
public:
    explicit WindowSurfacePresenter(SDL_Window* window) : SurfacePresenter(window) {}
    // Whether the window hands out a 32-bit surface (not on a 16-bit display,
    // say); false with SDL's error where it has none at all.
    bool ready();

private:
    SDL_Surface* surface(int width, int height) override;
    void send(std::span<const SDL_Rect> rects) override;
};

}  // namespace sdl
