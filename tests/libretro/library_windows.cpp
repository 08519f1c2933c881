/*
 * Ties a LoadLibraryA module handle to an object's lifetime and looks up exports by name.
 */
#include "tests/libretro/library.h"

#include <windows.h>

namespace retro_test {

Library::Library(const std::string& path) : handle_(LoadLibraryA(path.c_str())) {
    if (!handle_) error_ = "LoadLibrary failed with error " + std::to_string(GetLastError());
}

Library::~Library() {
    if (handle_) FreeLibrary(static_cast<HMODULE>(handle_));
}

void* Library::symbol(const char* name) const {
    // GetProcAddress returns a function pointer, hence the cast to void*.
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

}  // namespace retro_test
