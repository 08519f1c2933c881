/*
 * Holds the system calls behind the folder's lock, its listing and the removal of a demo. The open
 * descriptor in lock_fd_ is the lock itself, and -1 means it is not held.
 */
#include "program/scores/score_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace scores {

// The lock file is never a link's target, nor anything but a regular file.
bool Folder::lock(bool wait, std::string& why) {
    // Holding is not counted: a second call adds nothing, and one unlock() ends it.
    if (lock_fd_ >= 0) return true;
    if (!make(why)) return false;
    const std::string path = path_ + "/scores.lock";
    // O_CLOEXEC closes the descriptor in a program started meanwhile, which would otherwise keep
    // the lock alive. The kind of file is checked on the descriptor, so what was checked is what
    // gets locked.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = path + ": " + (errno == ELOOP ? "a symbolic link, never followed" : std::strerror(errno));
        return false;
    }
    struct stat info {};
    std::string error;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        error = "not a regular file";
    else if (::flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB) != 0)
        error = std::strerror(errno);
    if (!error.empty()) {
        why = path + ": " + error;
        ::close(fd);
        return false;
    }
    lock_fd_ = fd;
    return true;
}

void Folder::unlock() {
    if (lock_fd_ < 0) return;
    ::close(lock_fd_);  // which ends the lock
    lock_fd_ = -1;
}

std::vector<Store::Stray> Folder::files() const {
    std::vector<Stray> found;
    DIR* dir = path_.empty() ? nullptr : ::opendir(path_.c_str());
    if (!dir) return found;
    while (const dirent* e = ::readdir(dir)) {
        struct stat info {};
        if (::fstatat(::dirfd(dir), e->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            found.push_back({e->d_name, std::int64_t(info.st_mtime)});
    }
    ::closedir(dir);
    return found;
}

// Unlinking takes away a link itself, not its target.
void Folder::remove_demo(const std::string& name) {
    if (plain_name(name)) ::unlink(demo_path(name).c_str());
}

}  // namespace scores
