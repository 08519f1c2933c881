#include "platform/sdl/window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/gl_probe.h"

namespace sdl {

namespace {

// Where GL runs on Mesa's software rasteriser, presenting through it costs a
// quarter of a core and 100+ MB; SDL's software renderer on the window's own
// framebuffer (X11 shared memory) costs a few per cent. Where GL has a GPU,
// it scales the picture for free. Asked once, before video starts (the probe
// forks); SDL_RENDER_DRIVER, when set, decides instead.
bool presents_in_software() {
    static const bool software = [] {
        if (std::getenv("SDL_RENDER_DRIVER")) return false;
        const std::string renderer = probe_gl_renderer();
        return renderer.empty() || is_software_renderer(renderer);
    }();
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return software;
}

// The largest whole scale of the screen that fits, at least 1.
int fitting_scale(int width, int height) {
    return std::max(1, std::min(width / device::kWidth, height / device::kHeight));
}

}  // namespace

bool Window::open(std::string& why) {
    if (video_) return true;
#if SDL_VERSION_ATLEAST(2, 0, 22)
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
#endif  // before 2.0.22 SDL knows no such hint, and tries x11 first by itself
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    const bool software = presents_in_software();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("no display found (") + SDL_GetError() + ")";
        return false;
    }
    video_ = true;
    // Wayland has no window framebuffer for the software renderer: there the
    // default renderer is taken.
    if (!create(software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED, why) && !create(0, why)) {
        close();
        return false;
    }
    SDL_ShowWindow(window_);
    fit_to_desktop();
    if (fullscreen_) SDL_ShowCursor(SDL_DISABLE);
    read_refresh_rate();
    SDL_StartTextInput();
    frame_.fill(0);
    present();
    return true;
}

bool Window::create(Uint32 renderer_flags, std::string& why) {
    destroy();
    SDL_Rect usable{0, 0, device::kWidth, device::kHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int scale = scale_within(usable.w, usable.h);
    window_ = SDL_CreateWindow(
        "Tarvune I", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, device::kWidth * scale, device::kHeight * scale,
        SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, renderer_flags);
    if (renderer_) make_texture(1);
    if (!texture_) {
        why = std::string("cannot open a window (") + SDL_GetError() + ")";
        destroy();
        return false;
    }
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_SetWindowMinimumSize(window_, device::kWidth / 2, device::kHeight / 2);
    SDL_RenderSetLogicalSize(renderer_, device::kWidth, device::kHeight);
    return true;
}

// No alpha, so that copying it never blends.
void Window::make_texture(int scale) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, device::kWidth * scale,
                                 device::kHeight * scale);
    texture_scale_ = scale;
}

// A GPU scales the 640x480 picture for free. The software renderer's own
// stretch costs several times more than drawing each pixel as a block of
// the largest whole scale that fits, which leaves it a plain copy (or, in a
// window of another shape, a small stretch).
int Window::texture_scale() const {
    int w, h;
    if (!software_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return 1;
    return fitting_scale(w, h);
}

int Window::scale_within(int width, int height) const {
    const int fits = fitting_scale(width, height);
    return scale_ ? std::min(scale_, fits) : fits;
}

// The window manager's frame is known only once the window is shown: step
// down a scale if the framed window does not fit the usable area. A scale
// asked for that does not fit is said so.
void Window::fit_to_desktop() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &usable) != 0) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
    const int width = usable.w - left - right, height = usable.h - top - bottom;
    const int scale = scale_within(width, height);
    if (scale < scale_)
        std::fprintf(
            stderr, "tarvune: a window at scale %d (%lldx%lld) does not fit the desktop (%dx%d); using scale %d\n",
            scale_, device::kWidth * (long long)scale_, device::kHeight * (long long)scale_, width, height, scale);
    int w, h;
    SDL_GetWindowSize(window_, &w, &h);
    if (scale * device::kWidth >= w) return;
    SDL_SetWindowSize(window_, scale * device::kWidth, scale * device::kHeight);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void Window::read_refresh_rate() {
    SDL_DisplayMode mode;
    int hz = 60;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0)
        hz = mode.refresh_rate;
    period_ = 1'000'000'000 / hz;
}

void Window::destroy() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
}

void Window::close() {
    destroy();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    video_ = false;
    pending_ = false;
}

void Window::stage(const std::uint8_t* pixels) {
    std::memcpy(frame_.data(), pixels, frame_.size());
    pending_ = true;
}

void Window::present_if_due() {
    if (pending_ && now() >= due()) present();
}

void Window::present_paced() {
    const Nanos slot = due();
    const bool on_time = now() <= slot;
    if (on_time) sleep_until(slot);
    present();
    if (on_time) shown_at_ = slot;  // keeps to the refresh grid
}

// Each screen pixel becomes a block of texture_scale_ texels each way.
void Window::draw_texture() {
    void* texels;
    int pitch;
    if (!texture_ || SDL_LockTexture(texture_, nullptr, &texels, &pitch) != 0) return;
    const int scale = texture_scale_;
    const std::size_t row_bytes = std::size_t(device::kWidth) * scale * sizeof(std::uint32_t);
    auto texel_row = [&](int y) { return static_cast<std::uint8_t*>(texels) + std::size_t(y) * pitch; };
    for (int y = 0; y < device::kHeight; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(texel_row(y * scale));
        const std::uint8_t* in = &frame_[y * device::kWidth];
        for (std::uint32_t* px = row; px < row + device::kWidth * scale; px += scale) {
            const std::uint32_t rgb = device::kPalette[*in++ & 15];
            for (int i = 0; i < scale; ++i) px[i] = rgb;
        }
        for (int copy = 1; copy < scale; ++copy) std::memcpy(texel_row(y * scale + copy), row, row_bytes);
    }
    SDL_UnlockTexture(texture_);
}

void Window::present() {
    const int scale = texture_scale();
    if (scale != texture_scale_) make_texture(scale);
    draw_texture();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    shown_at_ = now();
    pending_ = false;
}

void Window::handle(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
        pending_ = true;  // the last frame, again
        break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        read_refresh_rate();
        break;
    default:
        break;
    }
}

void Window::toggle_fullscreen() {
    const bool fullscreen = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(fullscreen ? SDL_ENABLE : SDL_DISABLE);
    pending_ = true;
}

}  // namespace sdl
