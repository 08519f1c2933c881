/*
 * Carries out io's file calls with POSIX system calls. A safe replacement uses them in order: a
 * temporary beside the target, written and flushed, renamed over it, then the folder flushed.
 * Failures are told through errno, so reason() has to be called before another call can change it.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/io/file.h"

namespace io {

namespace {

// No slash gives ".", a file in the root gives "/", and "a/b.txt" gives "a".
std::string folder_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

Entry entry_at(const std::string& path) {
    struct stat info {};
    // Only ENOENT counts as nothing there; another failure, such as a folder that may not be
    // searched, gives Entry::other, so that it is not taken for a free name.
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? Entry::none : Entry::other;
    if (S_ISREG(info.st_mode)) return Entry::regular;
    if (S_ISDIR(info.st_mode)) return Entry::folder;
    if (S_ISLNK(info.st_mode)) return Entry::link;
    return S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? Entry::device : Entry::other;
}

// Opened without blocking, so that a FIFO never waits for a writer nor a
// terminal becomes the game's; fstat then turns away all but a regular file.
int open_regular(const std::string& path, std::uint64_t& size, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = reason();
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        why = reason();
    else if (!S_ISREG(info.st_mode))
        why = "not a regular file";
    else {
        size = std::uint64_t(info.st_size);
        return fd;
    }
    ::close(fd);
    return -1;
}

long read_some(int fd, char* data, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, data, size);
        if (n >= 0 || errno != EINTR) return long(n);
    }
}

int create_new(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

int create_temporary(const std::string& path, std::string& name) {
    // The temporary shares the target's folder, since a rename cannot cross file systems; mkostemp
    // overwrites the six X's in `name` itself.
    name = folder_of(path) + "/.tarvune-XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    // The mask can only be read by setting it, so it is put back at once. mkostemp makes the file
    // 0600; a mask of 027 turns that into 0666 & ~027 = 0640.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A mask that takes the owner's own read or write (emscripten's is 0777)
    // would leave a file nobody can read back: the usual 022 stands for it.
    ::fchmod(fd, (mask & 0600) ? 0644 : 0666 & ~mask);
    return fd;
}

bool flush(int fd) { return ::fsync(fd) == 0; }

bool close(int fd) { return ::close(fd) == 0; }

bool rename(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

bool flush_folder(const std::string& path) {
    const int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    // close may change errno, so the reason fsync gave is kept across it.
    const int why = errno;
    ::close(fd);
    errno = why;
    return ok;
}

bool remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool same_file(int fd, const std::string& path) {
    struct stat open {
    }, named{};
    // Device and inode together identify a file. lstat looks at the name itself, so a link to the
    // open file does not match.
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

bool real_path(const std::string& path, std::string& real) {
    char* found = ::realpath(path.c_str(), nullptr);
    if (!found) return false;
    real = found;
    std::free(found);
    return true;
}

std::string reason() { return std::strerror(errno); }

std::string in_folder(const std::string& folder, const std::string& name) { return folder + "/" + name; }

}  // namespace io
