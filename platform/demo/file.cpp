#include "platform/demo/file.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/io/write_all.h"

namespace demo {

namespace {

std::string failure(const std::string& path, const std::string& what) { return path + ": " + what; }

std::string folder_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::optional<Demo> load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = failure(path, std::strerror(errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = failure(path, "not a regular file");
        return std::nullopt;
    }
    // One byte past the limit is enough to know the file is too large.
    std::string text(kMaxFileSize + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(in.gcount()));
    auto demo = read(text, error);
    if (!demo) error = failure(path, error);
    return demo;
}

bool Output::open(const std::string& path, bool force, std::string& error) {
    path_ = path;
    force_ = force;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && !force) {
        error = failure(path, "already exists (--force overwrites it)");
        return false;
    }
    const auto slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    temp_ = folder_of(path) + "/." + name + ".XXXXXX";
    fd_ = ::mkstemp(temp_.data());
    if (fd_ < 0) {
        error = failure(path, std::string("cannot be written: ") + std::strerror(errno));
        temp_.clear();
        return false;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);
    return true;
}

bool Output::commit(const Demo& demo, std::string& error) {
    const std::string text = write(demo);
    const bool written = io::write_all(fd_, text.data(), text.size()) && ::fsync(fd_) == 0;
    const int saved = errno;
    ::close(fd_);
    fd_ = -1;
    // Without --force the target is claimed by a link, which fails on a
    // file that appeared meanwhile; with it, a rename replaces the old one.
    const bool placed =
        written && (force_ ? ::rename(temp_.c_str(), path_.c_str()) == 0 : ::link(temp_.c_str(), path_.c_str()) == 0);
    if (!placed) {
        error = failure(path_, std::string("not saved: ") + std::strerror(written ? errno : saved));
        // A complete recording that could not be put in place is kept.
        if (written) {
            error += " (the recording is kept as " + temp_ + ")";
            temp_.clear();
        }
        return false;
    }
    if (!force_) ::unlink(temp_.c_str());
    temp_.clear();
    return true;
}

Output::~Output() {
    if (fd_ >= 0) ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

}  // namespace demo
