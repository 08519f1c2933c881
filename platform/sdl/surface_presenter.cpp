/*
 * Draws a frame into a window-sized surface, then hands over the rectangles touched. A present
 * asks the subclass for the surface, has the painter convert the whole screen or just the changed
 * rectangles, copies the message box on top and calls the subclass's send. When no surface can be
 * had it returns false, and Window falls back to another presenter.
 */
#include "platform/sdl/surface_presenter.h"

#include <cstring>

namespace sdl {

void SurfacePresenter::output_size(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

bool SurfacePresenter::present(const Scene& scene, Painter& painter) {
    int w, h;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_Surface* surface = this->surface(w, h);
    if (!surface) return false;
    // use_format stands first so that it runs even when scene.whole is set; || would skip it the
    // other way round.
    const bool whole = painter.use_format(surface->format) || scene.whole;
    const SDL_Rect picture = picture_rect(surface->w, surface->h, scene.look);
    bool redrawn;
    const SDL_Rect box = painter.lay_out_message(picture, surface->w, surface->h, surface->format, redrawn);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return true;
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    // With the picture at 80,60 and a pitch of 3200 bytes, it starts 60 * 3200 + 80 * 4 = 192320
    // bytes in.
    auto* origin = pixels + std::size_t(picture.y) * surface->pitch + picture.x * 4;
    sent_.clear();
    if (whole) {
        SDL_FillRect(surface, nullptr, painter.background());
        painter.draw(kWholeScreen, picture, origin, surface->pitch);
    } else {
        for (const device::Rect& r : scene.changed) {
            const device::Rect area = painter.draw(r, picture, origin, surface->pitch);
            sent_.push_back({picture.x + area.x, picture.y + area.y, area.w, area.h});
        }
    }
    if (box.w > 0 && box.h > 0) {
        const MessageBox& drawn = painter.box();
        for (int y = 0; y < box.h; ++y)
            std::memcpy(pixels + std::size_t(box.y + y) * surface->pitch + box.x * 4,
                        &drawn.pixels[std::size_t(y) * drawn.w], std::size_t(box.w) * 4);
        sent_.push_back(box);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (whole)
        send({});
    else if (!sent_.empty())  // a frame drawn again the same sends nothing
        send(sent_);
    return true;
}

bool WindowSurfacePresenter::ready() { return surface(0, 0) != nullptr; }

// Fetched anew for each present, since a resize invalidates SDL's earlier surface. Other depths
// are refused because present counts four bytes a pixel.
SDL_Surface* WindowSurfacePresenter::surface(int, int) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    return surface && surface->format->BytesPerPixel == 4 ? surface : nullptr;
}

void WindowSurfacePresenter::send(std::span<const SDL_Rect> rects) {
    if (rects.empty())
        SDL_UpdateWindowSurface(window_);
    else
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
}

}  // namespace sdl
