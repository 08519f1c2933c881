/*
 * Reads small files whole under a size limit, and writes files so that a crash or a full disk does
 * not leave a half-written replacement under the real name. A Writer is begun with create_new or
 * replace, takes bytes through append and ends with finish. It holds one descriptor, and a
 * non-empty temporary_ means that the target has not been touched yet.
 */
#include "platform/io/small_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/io/file.h"
#include "platform/io/write_all.h"

namespace io {

namespace {

// Uses the largest unit that divides evenly: 65536 gives "64 KiB", 1536 gives "1536 bytes".
std::string size_text(std::size_t bytes) {
    if (bytes >= (1 << 20) && bytes % (1 << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

bool read_file(const std::string& path, std::size_t limit, std::string& text, std::string& why) {
    std::uint64_t size = 0;
    const int fd = open_regular(path, size, why);
    if (fd < 0) return false;
    const std::string too_large = "too large (more than " + size_text(limit) + ")";
    bool ok = size <= limit;
    if (!ok) why = too_large;
    // As large as the file says, and a byte more to see that it grew.
    text.assign(ok ? std::size_t(size) + 1 : 0, '\0');
    std::size_t got = 0;
    for (long n = 1; ok && n > 0;) {
        // For a file of 10 bytes the buffer is 11: one read gets 10, the next gets 0 and ends the
        // loop. If the file grew, the buffer doubles, up to limit + 1, the one byte that proves it
        // too large.
        if (got == text.size()) text.resize(std::min(limit + 1, text.size() * 2 + 1));
        n = read_some(fd, text.data() + got, text.size() - got);
        if (n > 0) got += std::size_t(n);
        if (n < 0 || got > limit) {
            why = n < 0 ? reason() : too_large;
            ok = false;
        }
    }
    text.resize(ok ? got : 0);
    close(fd);
    return ok;
}

// A replacement never finished is removed; a file in place stays.
Writer::~Writer() {
    if (!temporary_.empty()) remove();
    close();
}

bool Writer::create_new(const std::string& path, std::string_view first, std::string& why) {
    // A Writer can be used again: what it still has open is removed first, not finished.
    remove();
    return begin(io::create_new(path), path, first, why);
}

bool Writer::replace(const std::string& path, std::string_view first, std::string& why) {
    remove();
    const Entry entry = entry_at(path);
    if (entry != Entry::none && entry != Entry::regular) {
        why = entry == Entry::link ? "a symbolic link (only a regular file is replaced, never through a link)"
                                   : "not a regular file (only a regular file is replaced)";
        return false;
    }
    const int fd = create_temporary(path, temporary_);
    // mkostemp or a failed create may leave a name in temporary_, which must not pass for a file
    // of ours.
    if (fd < 0) temporary_.clear();
    return begin(fd, path, first, why);
}

bool Writer::begin(int fd, const std::string& path, std::string_view first, std::string& why) {
    if (fd < 0) {
        why = reason();
        return false;
    }
    fd_ = fd;
    path_ = path;
    failure_.clear();
    if (append(first)) return true;
    why = failure_;
    remove();
    return false;
}

bool Writer::place(std::string& why) {
    // With no temporary the file is already in place, so this succeeds as long as one is open;
    // finish can therefore call it after an earlier place().
    if (fd_ < 0 || temporary_.empty()) return fd_ >= 0;
    if (!rename(temporary_, path_)) {
        why = reason();
        return false;
    }
    temporary_.clear();
    return true;
}

bool Writer::append(std::string_view bytes) {
    // The first failure sticks, so that later bytes never land after a gap.
    if (fd_ < 0 || !failure_.empty()) return false;
    if (write_all(fd_, bytes.data(), bytes.size())) return true;
    failure_ = errno ? reason() : "nothing could be written";
    return false;
}

bool Writer::finish(std::string& why) {
    if (fd_ < 0) return false;
    bool ok = failure_.empty();
    if (!ok) why = failure_;
    // The data goes to the disk before the rename; the other way round, a crash could leave the
    // new name on missing contents.
    if (ok && !flush(fd_)) {
        why = reason();
        ok = false;
    }
    if (!(ok && place(why))) {
        if (!temporary_.empty()) remove();  // what was at path_ is kept
        return false;                       // a file in place holds what was written
    }
    const bool closed = io::close(fd_);
    fd_ = -1;
    if (closed && flush_folder(path_)) return true;
    why = reason();
    return false;
}

void Writer::remove() {
    if (fd_ < 0) return;
    if (!temporary_.empty())
        io::remove(temporary_);
    else if (same_file(fd_, path_))
        io::remove(path_);
    temporary_.clear();
    close();
}

void Writer::close() {
    if (fd_ >= 0) io::close(fd_);
    fd_ = -1;
}

bool replace_file(const std::string& path, std::string_view text, std::string& why) {
    Writer file;
    return file.replace(path, text, why) && file.finish(why);
}

}  // namespace io
