// Any bytes as user-dirs.dirs: the folder found is none or an absolute path
// that a system call reads whole (no NUL byte cuts it short).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/system/user_dirs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char* home : {"/home/ana", ""}) {
        const std::string folder = sdl::user_dir(text, "XDG_PICTURES_DIR", home);
        if (!folder.empty() && (folder[0] != '/' || folder.find('\0') != std::string::npos)) std::abort();
        if (folder.size() > text.size() + 9) std::abort();  // no more than the text holds and the home
    }
    return 0;
}
