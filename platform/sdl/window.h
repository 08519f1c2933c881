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
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/preferences/preferences.h"
#include "platform/sdl/layout.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/presenter.h"
#include "platform/sdl/wiring.h"
#include "platform/system/clock.h"
#include "platform/system/gl_probe.h"

namespace sdl {

class Window {
public:
    explicit Window(const prefs::Preferences& preferences = {}, const Wiring& wiring = {})
        : start_fullscreen_(preferences.fullscreen),
          scale_(preferences.scale),
          look_(preferences.look),
          icon_(wiring.icon),
          icon_size_(wiring.icon_size),
          window_class_(wiring.window_class) {}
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
    void set_look(prefs::Look look);
    prefs::Look look() const { return look_; }
    prefs::Look shown() const;
    // Shows `text` over the picture until it is given another (empty: none).
    void set_message(const std::string& text);
    // The whole scale nearest the window's size when the player has resized
    // it to another than it opened at; nothing in full screen.
    std::optional<int> resized_scale() const;
    const std::string& message() const { return painter_.message(); }
    // Dims the shown picture (never the game's framebuffer).
    void set_dimmed(bool on);
    void set_title(const std::string& title);

private:
    // How full screen was reached: through the window manager, or, where
    // there is none, by the window covering the display itself.
    enum class Fullscreen { off, desktop, own };
    // The ways of presenting, in the order each gives way to the next.
    enum class Path { shared_memory, surface, texture };

    bool create(RendererProbe& probe, std::string& why);
    // Presents through a texture of a renderer made with `flags`.
    bool use_texture(Uint32 flags);
    // Without a GPU: X11 shared memory where the server offers it, else the
    // window's own surface, else a texture.
    bool use_surface();
    // Hands presenting to the next way after the current one's failure;
    // false when none is left.
    bool fall_back();
    void destroy();
    void fit_to_desktop();
    void read_refresh_rate();
    void show_all();
    void present();
    // Hands the icon's picture to the window manager.
    void show_icon();
    // The whole scale nearest the window's size.
    int window_scale() const;
    // The scale asked for, or the largest that fits `width` x `height`.
    int scale_within(int width, int height) const;

    bool start_fullscreen_;
    int scale_;  // 0: the largest that fits
    prefs::Look look_;
    int opened_scale_ = 0;
    Fullscreen fullscreen_ = Fullscreen::off;
    SDL_Rect windowed_{};  // where the window was before it covered the display
    const std::uint8_t* icon_;
    int icon_size_;
    const char* window_class_;
    SDL_Window* window_ = nullptr;
    // Where GL has a GPU it scales a 640x480 texture; otherwise frames are
    // drawn straight on a surface of the window's size.
    std::unique_ptr<Presenter> presenter_;
    Path path_ = Path::shared_memory;
    bool video_ = false;
    std::vector<std::uint8_t> frame_ = std::vector<std::uint8_t>(device::kWidth * device::kHeight);  // off the stack
    Painter painter_{frame_.data()};
    std::vector<device::Rect> changed_;  // staged since the last present
    bool whole_ = true;                  // the next present redraws everything
    bool pending_ = false;
    Nanos staged_at_ = 0;
    Nanos shown_at_ = 0;
    Nanos period_ = 1'000'000'000 / 60;
};

}  // namespace sdl
