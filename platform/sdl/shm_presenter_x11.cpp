#include "platform/sdl/shm_presenter.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>
#include <system_error>
#include <thread>

namespace sdl {

struct ShmPresenter::X {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    GC gc = nullptr;
    int completion = 0;  // the completion event's type
    XShmSegmentInfo segment{};
    XImage* image = nullptr;
    SDL_Surface* surface = nullptr;
    bool in_flight = false;  // a send whose completion has not come
    std::thread touching;    // the new image's memory, first written

    ~X() {
        drop_image();
        if (gc) XFreeGC(display, gc);
        if (display) XCloseDisplay(display);
    }

    void drop_image() {
        wait();
        if (surface) SDL_FreeSurface(surface);
        surface = nullptr;
        if (image) {
            XShmDetach(display, &segment);
            XSync(display, False);
            XDestroyImage(image);
            shmdt(segment.shmaddr);
        }
        image = nullptr;
    }

    // The server is done with the image once it has sent the completion;
    // a new image is ready once its memory is.
    void wait() {
        if (touching.joinable()) touching.join();
        XEvent event;
        while (in_flight) {
            XNextEvent(display, &event);
            if (event.type == completion) in_flight = false;
        }
    }

    bool make_image(int width, int height);

    // The kernel finds fresh pages for new memory as it is first written, a
    // few milliseconds for a large window: done on another core while the
    // window is shown and the game draws its first frame. Without a thread
    // to spare, the first present writes them.
    void start_touching() {
        const std::size_t size = std::size_t(image->bytes_per_line) * std::size_t(image->height);
        try {
            touching = std::thread([memory = image->data, size] { std::memset(memory, 0, size); });
        } catch (const std::system_error&) {}
    }
};

namespace {

// What shmat returns for a segment it cannot attach.
char* const kNotAttached = reinterpret_cast<char*>(-1);  // NOLINT(performance-no-int-to-ptr): shmat's own value

// Whether the server refused to attach the segment: it cannot see this
// process's memory (a remote display).
bool g_refused = false;
int note_refusal(Display*, XErrorEvent*) {
    g_refused = true;
    return 0;
}

}  // namespace

// The segment is marked for removal as soon as the server holds it, so it
// never outlives the process.
bool ShmPresenter::X::make_image(int width, int height) {
    image = XShmCreateImage(display, visual, unsigned(depth), ZPixmap, nullptr, &segment, unsigned(width),
                            unsigned(height));
    if (!image) return false;
    if (image->bits_per_pixel != 32) {
        XDestroyImage(image);
        image = nullptr;
        return false;
    }
    segment.shmid = shmget(IPC_PRIVATE, std::size_t(image->bytes_per_line) * std::size_t(height), IPC_CREAT | 0600);
    if (segment.shmid < 0) {
        XDestroyImage(image);
        image = nullptr;
        return false;
    }
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    segment.readOnly = False;
    bool attached = segment.shmaddr != kNotAttached;
    if (attached) {
        XSync(display, False);
        g_refused = false;
        auto* before = XSetErrorHandler(note_refusal);
        attached = XShmAttach(display, &segment) && (XSync(display, False), !g_refused);
        XSetErrorHandler(before);
    }
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (attached)
        surface = SDL_CreateRGBSurfaceWithFormatFrom(image->data, width, height, 32, image->bytes_per_line, format);
    if (!surface) {
        if (attached) {
            XShmDetach(display, &segment);
            XSync(display, False);
        }
        if (segment.shmaddr != kNotAttached) shmdt(segment.shmaddr);
        image->data = nullptr;
        XDestroyImage(image);
        image = nullptr;
        return false;
    }
    return true;
}

ShmPresenter::ShmPresenter(SDL_Window* window) : SurfacePresenter(window) {}
ShmPresenter::~ShmPresenter() = default;

bool ShmPresenter::open() {
    x_.reset();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    // The window is made on SDL's connection: the server has it once that is flushed.
    XSync(info.info.x11.display, False);
    auto x = std::make_unique<X>();
    x->display = XOpenDisplay(DisplayString(info.info.x11.display));
    if (!x->display || !XShmQueryExtension(x->display)) return false;
    x->window = info.info.x11.window;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x->display, x->window, &attributes) ||
        (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor))
        return false;
    x->visual = attributes.visual;
    x->depth = attributes.depth;
    x->format = SDL_MasksToPixelFormatEnum(32, Uint32(x->visual->red_mask), Uint32(x->visual->green_mask),
                                           Uint32(x->visual->blue_mask), 0);
    if (x->format == SDL_PIXELFORMAT_UNKNOWN) return false;
    XGCValues values{};
    values.graphics_exposures = False;
    x->gc = XCreateGC(x->display, x->window, GCGraphicsExposures, &values);
    x->completion = XShmGetEventBase(x->display) + ShmCompletion;
    // A first image, the window's, proves the server can share memory with
    // this process.
    int width, height;
    SDL_GetWindowSize(window_, &width, &height);
    if (!x->make_image(width, height)) return false;
    x->start_touching();
    x_ = std::move(x);
    return true;
}

SDL_Surface* ShmPresenter::surface(int width, int height) {
    if (!x_) return nullptr;
    x_->wait();
    if (x_->surface && x_->surface->w == width && x_->surface->h == height) return x_->surface;
    x_->drop_image();
    if (!x_->make_image(width, height)) return nullptr;
    return x_->surface;
}

void ShmPresenter::send(std::span<const SDL_Rect> rects) {
    if (!x_ || !x_->image) return;
    const SDL_Rect whole{0, 0, x_->surface->w, x_->surface->h};
    if (rects.empty()) rects = {&whole, 1};
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const SDL_Rect& r = rects[i];
        XShmPutImage(x_->display, x_->window, x_->gc, x_->image, r.x, r.y, r.x, r.y, unsigned(r.w), unsigned(r.h),
                     i + 1 == rects.size());
    }
    XFlush(x_->display);
    x_->in_flight = true;
}

}  // namespace sdl
