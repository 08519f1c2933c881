#include "platform/sdl/shm_presenter.h"

namespace sdl {

// Without X11 (Windows, a handheld's KMS/DRM or Wayland): SDL's window surface presents.
struct ShmPresenter::X {};

ShmPresenter::ShmPresenter(SDL_Window* window) : SurfacePresenter(window) {}
ShmPresenter::~ShmPresenter() = default;
bool ShmPresenter::open() { return false; }
SDL_Surface* ShmPresenter::surface(int, int) { return nullptr; }
void ShmPresenter::send(std::span<const SDL_Rect>) {}

}  // namespace sdl
