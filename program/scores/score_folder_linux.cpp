#include "program/scores/score_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace scores {

std::string folder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return std::string(data) + "/tarvune";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/tarvune";
    return {};
}

bool Folder::make(std::string& why) {
    for (std::size_t slash = 1; slash != std::string::npos;) {
        slash = path_.find('/', slash + 1);
        const std::string part = path_.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            why = part + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

void Folder::lock() {
    std::string why;
    if (lock_fd_ >= 0 || !make(why)) return;
    lock_fd_ = ::open((path_ + "/scores.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_fd_ >= 0) ::flock(lock_fd_, LOCK_EX);
}

void Folder::unlock() {
    if (lock_fd_ < 0) return;
    ::close(lock_fd_);  // which ends the lock
    lock_fd_ = -1;
}

void Folder::remove_demo(const std::string& name) {
    if (plain_name(name)) ::unlink(demo_path(name).c_str());
}

}  // namespace scores
