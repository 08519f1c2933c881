// Presenting through a renderer, where GL has a GPU to scale the picture (or
// where the window has no 32-bit surface): at a whole scale a texture at the
// screen's size, scaled by the renderer; filled, a texture at the picture's
// size. Only the changed rectangles are rewritten either way.
#pragma once

#include "platform/backend_layer.h"

#include <SDL.h>

#include <memory>

#include "platform/sdl/presenter.h"

namespace sdl {

class TexturePresenter final : public Presenter {
public:
    // A renderer made with `flags` for `window`, with its texture; null where
    // either cannot be had.
    static std::unique_ptr<TexturePresenter> make(SDL_Window* window, Uint32 flags);
    TexturePresenter(const TexturePresenter&) = delete;
    TexturePresenter& operator=(const TexturePresenter&) = delete;
    ~TexturePresenter() override;

    void output_size(int& width, int& height) const override;
    bool present(const Scene& scene, Painter& painter) override;

private:
    TexturePresenter(SDL_Renderer* renderer, SDL_Texture* texture) : renderer_(renderer), texture_(texture) {}
    // The texture of the filled picture, made anew (and `fresh`) at another size.
    SDL_Texture* fill_texture(const SDL_Rect& picture, bool& fresh);
    // The message's box over the picture.
    void copy_box(const SDL_Rect& box, const MessageBox& drawn, bool redrawn);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_;                // the screen at scale 1
    SDL_Texture* filled_ = nullptr;       // the filled picture at its size
    SDL_Texture* box_texture_ = nullptr;  // the message's box
};

}  // namespace sdl
