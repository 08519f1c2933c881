// The window: the 640x480 screen at the largest integer scale that fits the
// desktop, resizable with letterboxing, never blurred. Frames are shown at
// most once per display refresh, without relying on vsync.
#pragma once

#include "platform/backend_layer.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/backend.h"
#include "platform/sdl/clock.h"
#include "platform/sdl/settings.h"

namespace sdl {

class Window {
public:
    explicit Window(const Settings& settings = {}) : fullscreen_(settings.fullscreen), scale_(settings.scale) {}
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() { close(); }

    // Starts video on a desktop driver, unless SDL_VIDEODRIVER names another.
    bool open(std::string& why);
    void close();

    // The frame to show next; drawing never waits for the display.
    void stage(const std::uint8_t* pixels);
    bool pending() const { return pending_; }
    // When the staged frame may be shown: one refresh after the last one.
    Nanos due() const { return shown_at_ + period_; }
    void present_if_due();
    // Waits for the next refresh, then shows the staged frame.
    void present_paced();

    void handle(const SDL_WindowEvent& event);
    void toggle_fullscreen();

private:
    bool create(Uint32 renderer_flags, std::string& why);
    void destroy();
    void fit_to_desktop();
    void read_refresh_rate();
    void make_texture(int scale);
    int texture_scale() const;
    void draw_texture();
    void present();

    // The scale asked for, or the largest that fits `width` x `height`.
    int scale_within(int width, int height) const;

    bool fullscreen_;
    int scale_;  // 0: the largest that fits
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texture_scale_ = 1;  // pixels of the texture per screen pixel, each way
    bool software_ = false;
    bool video_ = false;
    std::array<std::uint8_t, device::kWidth * device::kHeight> frame_{};
    bool pending_ = false;
    Nanos shown_at_ = 0;
    Nanos period_ = 1'000'000'000 / 60;
};

}  // namespace sdl
