/*
 * Reads and writes demo files through POSIX descriptors. Reading opens first and then checks the
 * open descriptor, so the file judged is the file read. A File is started by create_new(), which
 * refuses an existing name, or by replace(), which swaps a finished temporary file into place;
 * either way append() may follow until finish() flushes and closes. Errors come from errno, so the
 * reason is taken before any cleanup call can change it.
 */
#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>
#include <cerrno>
#include <cstring>

#include "platform/demo/save.h"
#include "platform/io/write_all.h"

namespace demo::disk {

namespace {

std::string reason() { return std::strerror(errno); }

std::string folder_of(const std::string& path) {
    const auto slash = path.rfind('/');
    // "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".".
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// A temporary file beside `path`, under a short name of its own so that a
// target of any valid length fits; its mode is what a new file would get.
int temporary(const std::string& path, std::string& name) {
    name = folder_of(path) + "/.tarvune-XXXXXX";
    // mkostemp writes the chosen letters over the X's in name, which the caller needs for renaming
    // or unlinking.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    // The umask can only be read by setting it, so it is put back at once. With a mask of 022 the
    // file goes from mkostemp's 0600 to 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    return fd;
}

// Makes the folder's entries for `path` durable.
bool sync_folder(const std::string& path) {
    const int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Device and inode together identify a file. lstat looks at the name itself, so a link put at path
// does not count as the open file.
bool same_file(int fd, const std::string& path) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

}  // namespace

bool read_regular(const std::string& path, std::size_t max, std::string& text, std::string& error) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here; O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = reason();
        return false;
    }
    struct stat info {};
    std::string why;
    if (::fstat(fd, &info) != 0)
        why = reason();
    else if (!S_ISREG(info.st_mode))
        why = "not a regular file";
    else if (std::uint64_t(info.st_size) > max)
        why = too_large(max);
    bool ok = why.empty();
    if (!ok) error = why;
    if (ok) {
        // As large as the file says, and a byte more to see that it grew.
        text.assign(std::size_t(info.st_size) + 1, '\0');
        std::size_t got = 0;
        for (ssize_t n; got < text.size(); got += std::size_t(n)) {
            n = ::read(fd, text.data() + got, text.size() - got);
            if (n == 0) break;
            // An interrupted read counts as zero bytes, so the loop tries again instead of ending.
            if (n < 0 && errno == EINTR) n = 0;
            if (n < 0) {
                error = reason();
                ok = false;
                break;
            }
        }
        // Drops the unread tail: a 10-byte file is given 11 bytes of room and normally fills 10.
        text.resize(got);
    }
    ::close(fd);
    return ok;
}

Entry entry_at(const std::string& path) {
    struct stat info {};
    // Only a missing name counts as none; a path that cannot be examined is other, so it is not
    // taken for free.
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? Entry::none : Entry::other;
    return S_ISREG(info.st_mode) ? Entry::regular : S_ISDIR(info.st_mode) ? Entry::folder : Entry::other;
}

bool folder_writable(const std::string& path, std::string& error) {
    std::string name;
    const int fd = temporary(path, name);
    if (fd < 0) {
        error = reason();
        return false;
    }
    ::close(fd);
    ::unlink(name.c_str());
    return true;
}

bool File::create_new(const std::string& path, std::string_view first, std::string& error) {
    close();
    // O_EXCL makes the open fail when the name exists, even as a dangling link.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        error = reason();
        return false;
    }
    path_ = path;
    failed_ = false;
    if (append(first)) return true;
    error = reason();
    remove();
    return false;
}

bool File::replace(const std::string& path, std::string_view first, std::string& error) {
    close();
    struct stat info {};
    // A missing file passes this test, so replace() also creates.
    if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = S_ISLNK(info.st_mode) ? "a symbolic link (only a regular file is replaced, never through a link)"
                                      : "not a regular file (only a regular file is replaced)";
        return false;
    }
    // Whole on the disk before it takes the name, and the name durable after.
    std::string temp;
    fd_ = temporary(path, temp);
    // The order matters: flushing before the rename means a crash cannot leave the name on a
    // half-written file.
    if (fd_ < 0 || !io::write_all(fd_, first.data(), first.size()) || ::fsync(fd_) != 0 ||
        ::rename(temp.c_str(), path.c_str()) != 0) {
        error = reason();
        if (fd_ >= 0) ::unlink(temp.c_str());
        close();
        return false;
    }
    path_ = path;
    failed_ = false;
    // The new file already has the name here, so a failure closes it without removing it.
    if (sync_folder(path)) return true;
    error = reason();
    close();
    return false;
}

bool File::finish() {
    if (fd_ < 0) return false;
    // The folder is flushed too, since a file from create_new() has a name that may not be on the
    // disk yet.
    const bool ok = !failed_ && ::fsync(fd_) == 0 && sync_folder(path_);
    close();
    return ok;
}

void File::remove() {
    // Unlinks only while the name still leads to the open file, so another file since put there
    // survives.
    if (fd_ >= 0 && same_file(fd_, path_)) ::unlink(path_.c_str());
    close();
}

void File::close() {
    if (fd_ >= 0) ::close(fd_);
    // Marks the File as closed, which makes a repeated close() harmless.
    fd_ = -1;
}

}  // namespace demo::disk
