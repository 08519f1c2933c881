// What the file systems' halves share.
#include "platform/demo/save.h"

#include "platform/io/write_all.h"

namespace demo::disk {

// 65536 gives "64 KiB", 1048576 gives "1 MiB".
std::string too_large(std::size_t max) {
    const std::string limit =
        max >= (1u << 20) ? std::to_string(max >> 20) + " MiB" : std::to_string(max >> 10) + " KiB";
    return "too large (more than " + limit + ")";
}

// A failed write is remembered, so nothing is added after a gap; create_new() and replace() reset
// that.
bool File::append(std::string_view bytes) {
    if (fd_ < 0 || failed_) return false;
    failed_ = !io::write_all(fd_, bytes.data(), bytes.size());
    return !failed_;
}

}  // namespace demo::disk
