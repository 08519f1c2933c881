#include "platform/sdl/window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>

#include "platform/picture/differences.h"
#include "platform/sdl/layout.h"
#include "platform/sdl/shm_presenter.h"
#include "platform/sdl/surface_presenter.h"
#include "platform/sdl/texture_presenter.h"
#include "platform/system/gl_probe.h"
#include "platform/system/quit_signals.h"
#include "platform/system/session_bus.h"
#include "platform/system/window_manager.h"

namespace sdl {

namespace {

// The most rectangles kept between presents; beyond, the whole frame goes.
constexpr std::size_t kMostChanged = 256;

// Where GL runs on Mesa's software rasteriser, presenting through it costs a
// quarter of a core and 100+ MB; drawing on the window's own surface (X11
// shared memory) costs a few per cent. Where GL has a GPU, it scales the
// picture for free. Known once a process.
std::optional<bool> g_software;

// Without a GPU device there is nothing to ask, and SDL_RENDER_DRIVER, when
// set, decides; otherwise a child process is asked while video starts.
void start_software_check(RendererProbe& probe) {
    if (g_software) return;
    if (std::getenv("SDL_RENDER_DRIVER"))
        g_software = false;
    else if (!has_gpu_device())
        g_software = true;
    else
        probe.start();
}

bool software_check_result(RendererProbe& probe) {
    if (!g_software) {
        const std::string renderer = probe.answer();
        g_software = renderer.empty() || is_software_renderer(renderer);
    }
    // The window's own X11 surface, not one emulated through a renderer.
    if (*g_software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return *g_software;
}

// `r` within the screen; empty when it lies off it.
device::Rect on_screen(const device::Rect& r) {
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.w, device::kWidth), y1 = std::min(r.y + r.h, device::kHeight);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

bool Window::open(std::string& why) {
    if (video_) return true;
#if SDL_VERSION_ATLEAST(2, 0, 22)
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, desktop_video_drivers());
#endif  // before 2.0.22 SDL knows no such hint, and tries x11 first by itself
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // SDL 2 reads the class from the environment only, and the player's own setting stays.
    if (window_class_) SDL_setenv("SDL_VIDEO_X11_WMCLASS", window_class_, 0);
    // SDL's quit signals watched before video starts: a display may never answer.
    without_bus_launch([] {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) watch_quit_signals();
    });
    RendererProbe probe;
    start_software_check(probe);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("no display found (") + SDL_GetError() + ")";
        return false;
    }
    video_ = true;
    if (!create(probe, why)) {
        close();
        return false;
    }
    if (!presenter_ && !use_surface()) {
        why = std::string("cannot open a window (") + SDL_GetError() + ")";
        close();
        return false;
    }
    show_icon();
    SDL_ShowWindow(window_);
    fit_to_desktop();
    opened_scale_ = window_scale();
    if (start_fullscreen_) set_fullscreen(true);
    read_refresh_rate();
    SDL_StartTextInput();
    // The game's first frame is the first one shown, whole and at once.
    std::fill(frame_.begin(), frame_.end(), 0);
    show_all();
    shown_at_ = now() - period_;
    return true;
}

bool Window::create(RendererProbe& probe, std::string& why) {
    destroy();
    SDL_Rect usable{0, 0, device::kWidth, device::kHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int scale = scale_within(usable.w, usable.h);
    window_ = SDL_CreateWindow("Tarvune I", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, device::kWidth * scale,
                               device::kHeight * scale, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (window_) {
        if (software_check_result(probe) || use_texture(SDL_RENDERER_ACCELERATED) || use_texture(0)) {
            SDL_SetWindowMinimumSize(window_, device::kWidth, device::kHeight);
            return true;
        }
    }
    why = std::string("cannot open a window (") + SDL_GetError() + ")";
    destroy();
    return false;
}

bool Window::use_texture(Uint32 flags) {
    presenter_ = TexturePresenter::make(window_, flags);
    path_ = Path::texture;
    return presenter_ != nullptr;
}

// Frames go to the X server through shared memory of the backend's own
// where it can (never waiting for the server).
bool Window::use_surface() {
    auto shared = std::make_unique<ShmPresenter>(window_);
    path_ = Path::shared_memory;
    if (!shared->open()) return fall_back();
    presenter_ = std::move(shared);
    return true;
}

// Shared memory gives way to SDL's window surface; a window that cannot hand
// out a 32-bit surface (on a 16-bit display, say) is presented through a
// texture instead; a texture gives way to nothing.
bool Window::fall_back() {
    if (path_ == Path::shared_memory) {
        auto own = std::make_unique<WindowSurfacePresenter>(window_);
        path_ = Path::surface;
        if (own->ready()) {
            presenter_ = std::move(own);
            return true;
        }
    }
    if (path_ == Path::surface) {
        const std::string why = SDL_GetWindowSurface(window_) ? "" : SDL_GetError();
        if (use_texture(0)) return true;
        if (!why.empty()) SDL_SetError("%s", why.c_str());  // the first cause
        return false;
    }
    presenter_.reset();
    return false;
}

int Window::scale_within(int width, int height) const {
    const int fits = whole_scale(width, height);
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
    presenter_.reset();
    painter_.forget();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

void Window::close() {
    destroy();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    video_ = false;
    pending_ = false;
    fullscreen_ = Fullscreen::off;
    painter_.set_dimmed(false);
}

void Window::stage(const std::uint8_t* pixels, std::span<const device::Rect> changed) {
    if (!pending_) staged_at_ = now();
    pending_ = true;
    for (const device::Rect& given : changed) {
        const device::Rect r = on_screen(given);
        if (r.w <= 0 || r.h <= 0) continue;
        append_differences(frame_.data(), pixels, r, changed_);
        for (int y = r.y; y < r.y + r.h; ++y)
            std::memcpy(&frame_[y * device::kWidth + r.x], &pixels[y * device::kWidth + r.x], std::size_t(r.w));
    }
    if (changed_.size() > kMostChanged) show_all();
}

// The next present redraws the whole window: after a resize, an expose or
// a switch to or from full screen.
void Window::show_all() {
    whole_ = true;
    changed_.clear();
    pending_ = true;
}

void Window::present_if_due() {
    if (pending_ && now() >= due()) present();
}

void Window::present_if_stale(Nanos waited) {
    if (pending_ && now() >= std::max({due(), staged_at_ + period_, waited + period_})) present();
}

void Window::present_paced() {
    const Nanos slot = due();
    const bool on_time = now() <= slot;
    if (on_time) sleep_until(slot);
    present();
    if (on_time) shown_at_ = slot;  // keeps to the refresh grid
}

// With nothing left to draw on, memory has run out (SDL has nothing else to
// fail on): the run ends as it does then.
void Window::present() {
    while (!presenter_ || !presenter_->present({changed_, whole_, look_}, painter_))
        if (!fall_back()) throw std::bad_alloc();
    whole_ = false;
    changed_.clear();
    shown_at_ = now();
    pending_ = false;
}

void Window::handle(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
        show_all();
        break;
#if SDL_VERSION_ATLEAST(2, 0, 18)  // older SDL tells no move to another display
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        read_refresh_rate();
        break;
#endif
    default:
        break;
    }
}

// With no window manager a request for full screen changes nothing but
// SDL's idea of the window's size; there the window covers the display by
// itself, and goes back to where it was.
void Window::set_fullscreen(bool on) {
    if (!window_ || on == fullscreen()) return;
    if (on && has_window_manager(window_)) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        fullscreen_ = Fullscreen::desktop;
    } else if (on) {
        SDL_Rect display;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) return;
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        fullscreen_ = Fullscreen::own;
    } else if (fullscreen_ == Fullscreen::desktop) {
        SDL_SetWindowFullscreen(window_, 0);
        fullscreen_ = Fullscreen::off;
    } else {
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        fullscreen_ = Fullscreen::off;
    }
    SDL_ShowCursor(on ? SDL_DISABLE : SDL_ENABLE);
    show_all();
}

void Window::set_look(prefs::Look look) {
    look_ = look;
    show_all();
}

// The window's size as the present will find it.
prefs::Look Window::shown() const {
    int w = device::kWidth, h = device::kHeight;
    if (presenter_)
        presenter_->output_size(w, h);
    else if (window_)
        SDL_GetWindowSize(window_, &w, &h);
    return shown_look(picture_rect(w, h, look_));
}

int Window::window_scale() const {
    int w = device::kWidth, h = device::kHeight;
    SDL_GetWindowSize(window_, &w, &h);
    const int nearest =
        std::min((2 * w + device::kWidth) / (2 * device::kWidth), (2 * h + device::kHeight) / (2 * device::kHeight));
    return std::max(1, nearest);
}

std::optional<int> Window::resized_scale() const {
    if (!window_ || fullscreen()) return std::nullopt;
    const int scale = window_scale();
    if (scale == opened_scale_) return std::nullopt;
    return scale;
}

void Window::set_message(const std::string& text) {
    if (painter_.set_message(text)) show_all();  // and what it covered with it
}

void Window::set_dimmed(bool on) {
    painter_.set_dimmed(on);
    show_all();
}

void Window::show_icon() {
    if (!icon_ || icon_size_ <= 0) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, icon_size_, icon_size_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    for (int y = 0; y < icon_size_; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(icon->pixels) + y * icon->pitch);
        for (int x = 0; x < icon_size_; ++x) {
            const std::uint8_t index = icon_[y * icon_size_ + x];
            row[x] = index == device::kTransparent ? 0 : 0xFF000000u | device::kPalette[index & 15];
        }
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void Window::set_title(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

}  // namespace sdl
