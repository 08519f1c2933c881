/*
 * Keeps the picture in a streaming texture and lets an SDL renderer put it in the window. A
 * present picks the texture for the current layout, rewrites the parts that changed, then clears
 * the window, copies the texture and the message box over it and shows the result. Textures last
 * from one present to the next, so an unchanged part costs no conversion.
 */
#include "platform/sdl/texture_presenter.h"

#include <new>

namespace sdl {

// The texture has no alpha, so that copying it never blends.
std::unique_ptr<TexturePresenter> TexturePresenter::make(SDL_Window* window, Uint32 flags) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                             device::kWidth, device::kHeight);
    if (!texture) {
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    return std::unique_ptr<TexturePresenter>(new TexturePresenter(renderer, texture));
}

// The textures go first: destroying the renderer frees those still attached to it, and their
// pointers would then dangle.
TexturePresenter::~TexturePresenter() {
    if (box_texture_) SDL_DestroyTexture(box_texture_);
    if (filled_) SDL_DestroyTexture(filled_);
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
}

void TexturePresenter::output_size(int& width, int& height) const {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
}

SDL_Texture* TexturePresenter::fill_texture(const SDL_Rect& picture, bool& fresh) {
    int w = 0, h = 0;
    if (filled_) SDL_QueryTexture(filled_, nullptr, nullptr, &w, &h);
    // A new size needs a new texture, whose texels are undefined; fresh makes present fill all of
    // it, not just the changed rectangles.
    fresh = !filled_ || w != picture.w || h != picture.h;
    if (fresh) {
        if (filled_) SDL_DestroyTexture(filled_);
        filled_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, picture.w, picture.h);
    }
    return filled_;
}

// With no pixel format or no texture to draw on, memory has run out (SDL
// has nothing else to fail on).
bool TexturePresenter::present(const Scene& scene, Painter& painter) {
    SDL_PixelFormat* rgb = SDL_AllocFormat(SDL_PIXELFORMAT_RGB888);
    if (!rgb) return false;
    const bool remapped = painter.use_format(rgb);
    int w = device::kWidth, h = device::kHeight;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const SDL_Rect picture = picture_rect(w, h, scene.look);
    bool redrawn;
    const SDL_Rect box = painter.lay_out_message(picture, w, h, rgb, redrawn);
    SDL_FreeFormat(rgb);
    const bool whole_scale = is_whole_scale(picture);
    bool fresh = false;
    SDL_Texture* target = whole_scale ? texture_ : fill_texture(picture, fresh);
    if (!target) return false;
    // At a whole scale the texture holds the screen at scale 1.
    const SDL_Rect at = whole_scale ? SDL_Rect{0, 0, device::kWidth, device::kHeight} : picture;
    // Locking gives write-only memory, so the lock covers just the area the painter is about to
    // rewrite, and an empty area is skipped.
    auto update = [&](const device::Rect& r) {
        const device::Rect area = painter.touched(r, at);
        if (area.w <= 0 || area.h <= 0) return;
        const SDL_Rect locked{area.x, area.y, area.w, area.h};
        void* texels;
        int pitch;
        // The painter counts from the picture's corner, but texels points at the locked area, so
        // origin is moved back. For an area at 100,50 and a pitch of 2560 that is 50 * 2560 + 100
        // * 4 = 128400 bytes, which brings the area's first pixel to texel 0.
        if (SDL_LockTexture(target, &locked, &texels, &pitch) != 0) return;
        // The locked area's first texel stands for the picture's corner.
        auto* origin = static_cast<std::uint8_t*>(texels) - std::ptrdiff_t(area.y) * pitch - std::ptrdiff_t(area.x) * 4;
        painter.draw(r, at, origin, pitch);
        SDL_UnlockTexture(target);
    };
    if (scene.whole || remapped || fresh)
        update(kWholeScreen);
    else
        for (const device::Rect& r : scene.changed) update(r);
    // The back buffer's contents can't be relied on after a present, so the window is composed
    // afresh each time, however little of the texture changed.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, target, nullptr, &picture);
    if (box.w > 0 && box.h > 0) copy_box(box, painter.box(), redrawn);
    SDL_RenderPresent(renderer_);
    return true;
}

void TexturePresenter::copy_box(const SDL_Rect& box, const MessageBox& drawn, bool redrawn) {
    // The box's texture is kept while the message stays the same; dropping it here makes the next
    // step build one from the new pixels.
    if (redrawn && box_texture_) {
        SDL_DestroyTexture(box_texture_);
        box_texture_ = nullptr;
    }
    if (!box_texture_) {
        box_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, drawn.w, drawn.h);
        if (box_texture_) SDL_UpdateTexture(box_texture_, nullptr, drawn.pixels.data(), drawn.w * 4);
    }
    // Source and target have the same size, so the box is copied unscaled.
    const SDL_Rect from{0, 0, box.w, box.h};
    if (box_texture_) SDL_RenderCopy(renderer_, box_texture_, &from, &box);
}

}  // namespace sdl
