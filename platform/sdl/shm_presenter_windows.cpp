#include "platform/sdl/shm_presenter.h"

namespace sdl {

// Windows has no X server: SDL's window surface presents.
struct ShmPresenter::X {};

ShmPresenter::ShmPresenter() = default;
ShmPresenter::~ShmPresenter() = default;
bool ShmPresenter::open(SDL_Window*) { return false; }
void ShmPresenter::close() {}
bool ShmPresenter::is_open() const { return false; }
SDL_Surface* ShmPresenter::surface(int, int) { return nullptr; }
void ShmPresenter::show(std::span<const SDL_Rect>) {}

}  // namespace sdl
