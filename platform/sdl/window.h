// The window: the 640x480 screen at the largest integer scale that fits the
// desktop, resizable with letterboxing; full screen at a whole scale, or
// filled at 4:3 with sharp edges where a whole scale leaves much unused.
// Frames are shown at most once per display refresh, without relying on
// vsync, and only what changed is converted and sent to the display. The
// backend's messages are drawn over the shown picture only.
#pragma once

#include "platform/backend_layer.h"

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/picture/convert.h"
#include "platform/picture/sharp_scale.h"
#include "platform/sdl/layout.h"
#include "platform/sdl/message.h"
#include "platform/sdl/settings.h"
#include "platform/sdl/shm_presenter.h"
#include "platform/system/clock.h"
#include "platform/system/gl_probe.h"

namespace sdl {

class Window {
public:
    explicit Window(const Settings& settings = {})
        : start_fullscreen_(settings.fullscreen),
          scale_(settings.scale),
          look_(settings.look),
          icon_(settings.icon),
          icon_size_(settings.icon_size),
          window_class_(settings.window_class) {}
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() { close(); }

    // Starts video on a desktop driver, unless SDL_VIDEODRIVER names another,
    // and shows the window; the first frame staged is shown whole, at once.
    bool open(std::string& why);
    void close();
    // The SDL window; none before `open`.
    SDL_Window* sdl_window() const { return window_; }

    // The frame to show next, changed only within `changed` since the last
    // one staged; drawing never waits for the display.
    void stage(const std::uint8_t* pixels, std::span<const device::Rect> changed);
    bool pending() const { return pending_; }
    // When the staged frame may be shown: one refresh after the last one.
    Nanos due() const { return shown_at_ + period_; }
    void present_if_due();
    // Shows a frame that has waited a whole refresh since it was staged and
    // since `waited` (when the game last waited), so that a loop drawing
    // without ever waiting is still seen, but a tick is never shown half-drawn.
    void present_if_stale(Nanos waited);
    // Waits for the next refresh, then shows the staged frame.
    void present_paced();

    // The frame last staged: the game's picture as the player sees it.
    const std::uint8_t* picture() const { return frame_.data(); }

    void handle(const SDL_WindowEvent& event);
    bool fullscreen() const { return fullscreen_ != Fullscreen::off; }
    void set_fullscreen(bool on);
    // How the picture takes the window; shown() is what the player sees now.
    void set_look(Look look);
    Look look() const { return look_; }
    Look shown() const;
    // Shows `text` over the picture until it is given another (empty: none).
    void set_message(const std::string& text);
    // The whole scale nearest the window's size when the player has resized
    // it to another than it opened at; nothing in full screen.
    std::optional<int> resized_scale() const;
    const std::string& message() const { return message_; }
    // Dims the shown picture (never the game's framebuffer).
    void set_dimmed(bool on);
    void set_title(const std::string& title);

private:
    // How full screen was reached: through the window manager, or, where
    // there is none, by the window covering the display itself.
    enum class Fullscreen { off, desktop, own };

    bool create(RendererProbe& probe, std::string& why);
    bool make_renderer(Uint32 flags);
    void destroy();
    void fit_to_desktop();
    void read_refresh_rate();
    void show_all();
    void present();
    // The window's own surface to draw on, or null with a renderer made
    // instead (or, where neither can be had, none).
    SDL_Surface* surface_or_renderer();
    void present_on_surface(SDL_Surface* surface);
    void present_on_texture();
    // Draws the screen's rectangle `r` at `picture` into `origin` (the
    // picture's top-left pixel, `pitch` bytes a row); returns the area drawn,
    // in the picture's pixels.
    device::Rect draw(const device::Rect& r, const SDL_Rect& picture, std::uint8_t* origin, int pitch);
    // The sharp fill at the size of `picture`.
    SharpScale& sharp_for(const SDL_Rect& picture);
    // The message box in `format`, for a window of `width` x `height` with
    // `picture`: where it goes (empty without a message).
    SDL_Rect lay_out_message(const SDL_Rect& picture, int width, int height, const SDL_PixelFormat* format);
    // The texture of the filled picture, made anew (and `fresh`) at another size.
    SDL_Texture* fill_texture(const SDL_Rect& picture, bool& fresh);
    // Sends the surface's `rects` to the display (all of it when none).
    void show_surface(std::span<const SDL_Rect> rects);
    // Hands the icon's picture to the window manager.
    void show_icon();
    // The palette in `format`, dimmed while paused.
    void map_palette(const SDL_PixelFormat* format);
    // The whole scale nearest the window's size.
    int window_scale() const;
    // The scale asked for, or the largest that fits `width` x `height`.
    int scale_within(int width, int height) const;

    bool start_fullscreen_;
    int scale_;  // 0: the largest that fits
    Look look_;
    int opened_scale_ = 0;
    Fullscreen fullscreen_ = Fullscreen::off;
    SDL_Rect windowed_{};  // where the window was before it covered the display
    bool dimmed_ = false;
    std::optional<SharpScale> sharp_;  // for the picture's size, when it is no whole scale
    std::string message_;
    MessageBox box_;  // message_ drawn, for box_scale_ and box_format_
    int box_scale_ = 0;
    Uint32 box_format_ = SDL_PIXELFORMAT_UNKNOWN;
    SDL_Texture* box_texture_ = nullptr;  // box_ on the texture path
    const std::uint8_t* icon_;
    int icon_size_;
    const char* window_class_;
    SDL_Window* window_ = nullptr;
    // Where GL has a GPU it scales a 640x480 texture; otherwise frames are
    // drawn straight on the window's own surface.
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Texture* filled_ = nullptr;  // the filled picture at its size, on the texture path
    ShmPresenter shm_;               // where there is no renderer, on X11
    bool video_ = false;
    std::vector<std::uint8_t> frame_ = std::vector<std::uint8_t>(device::kWidth * device::kHeight);  // off the stack
    std::vector<device::Rect> changed_;  // staged since the last present
    std::vector<SDL_Rect> sent_;         // the window's rectangles a present sends (kept: no allocation a frame)
    bool whole_ = true;                  // the next present redraws everything
    Palette palette_{};
    Uint32 palette_format_ = SDL_PIXELFORMAT_UNKNOWN;
    bool pending_ = false;
    Nanos staged_at_ = 0;
    Nanos shown_at_ = 0;
    Nanos period_ = 1'000'000'000 / 60;
};

}  // namespace sdl
