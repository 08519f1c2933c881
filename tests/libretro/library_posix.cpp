/*
 * Ties a dlopen handle to an object's lifetime.
 */
#include "tests/libretro/library.h"

#include <dlfcn.h>

namespace retro_test {

Library::Library(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    // dlerror must be read before another dl call replaces its message.
    if (!handle_) error_ = dlerror();
}

Library::~Library() {
    if (handle_) dlclose(handle_);
}

void* Library::symbol(const char* name) const { return dlsym(handle_, name); }

}  // namespace retro_test
