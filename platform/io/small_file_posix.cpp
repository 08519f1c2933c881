/*
 * Reads a file in blocks up to a size limit, and replaces one by writing, syncing and renaming a
 * temporary file in the same directory, where a rename can take the old file's place in one step.
 */
#include "platform/io/small_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/io/write_all.h"

namespace io {

bool read_small_file(const std::string& path, std::size_t limit, std::string& text, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    text.clear();
    std::string error;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = std::strerror(errno);
        if (n <= 0) break;
        text.append(buffer, std::size_t(n));
        // A file of exactly `limit` bytes passes; one byte more fails.
        if (text.size() > limit) {
            error = "larger than " + std::to_string(limit) + " bytes";
            break;
        }
    }
    ::close(fd);
    if (error.empty()) return true;
    why = error;
    return false;
}

bool replace_file(const std::string& path, std::string_view text, std::string& why) {
    std::string temp = path + ".XXXXXX";
    // mkstemp writes the chosen name over the X's, so `temp` names the real file from here on.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    const bool ok = write_all(fd, text.data(), text.size()) && ::fsync(fd) == 0;
    // Kept now because close may overwrite errno.
    const int error = errno;
    if (::close(fd) == 0 && ok && ::rename(temp.c_str(), path.c_str()) == 0) return true;
    why = std::strerror(ok ? errno : error);
    ::unlink(temp.c_str());
    return false;
}

}  // namespace io
