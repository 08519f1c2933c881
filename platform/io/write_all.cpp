/*
 * Repeats write until the buffer is used up, since one call may take only part of it.
 */
#include "platform/io/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace io {

bool write_all(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as failure too, or the loop might never end.
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

}  // namespace io
