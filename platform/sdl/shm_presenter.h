// The window's picture sent to an X server through shared memory without
// waiting for the server: each send asks for a completion event, and the
// next frame waits for that event only if it has not come yet. SDL's own
// window surface waits for the server after every update.
#pragma once

#include "platform/backend_layer.h"

#include <SDL.h>

#include <memory>
#include <span>

#include "platform/sdl/surface_presenter.h"

namespace sdl {

class ShmPresenter final : public SurfacePresenter {
public:
    explicit ShmPresenter(SDL_Window* window);
    ShmPresenter(const ShmPresenter&) = delete;
    ShmPresenter& operator=(const ShmPresenter&) = delete;
    ~ShmPresenter() override;

    // Starts on the window's X server, on a connection of its own, with a
    // surface of the window's size; false where the window is not on X11,
    // or the server cannot share memory with this process (a remote
    // display) or shows no 32-bit colour by red, green and blue masks.
    bool open();

private:
    // A surface of `width` x `height` pixels in the window's pixel format,
    // to draw the next frame on, once the server is done with the last one;
    // null if it cannot be had.
    SDL_Surface* surface(int width, int height) override;
    // Sends the surface's `rects` to the window (all of it when none).
    void send(std::span<const SDL_Rect> rects) override;

    struct X;
    std::unique_ptr<X> x_;
};

}  // namespace sdl
