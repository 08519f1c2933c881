/*
 * Keeps the best ten in one folder: a text table, a file for each demo, and a lock file that lets
 * processes take turns. The reading and writing methods do not take the lock themselves, so a
 * caller that reads the table, adds a demo and writes the table back has to hold it from lock() to
 * unlock().
 */
#include "program/score_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/demo/file.h"
#include "platform/demo/save.h"

namespace scores {

namespace {

// The largest table file read: ten entries take under 1 KB.
constexpr std::size_t kMaxTable = 64 << 10;

// Local time can repeat, and the name is plain "game" if the date cannot be converted; add_demo
// numbers the duplicates.
std::string stamp(std::int64_t date) {
    const std::time_t t = std::time_t(date);
    std::tm local{};
    char text[32] = "game";
    if (localtime_r(&t, &local)) std::strftime(text, sizeof text, "game-%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

bool Folder::make(std::string& why) {
    // Makes each folder from the top down: for /home/x first /home, then /home/x, where find
    // returns npos and ends the loop. An empty path_ fails at mkdir.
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
    // A lock already held is kept, so one unlock() releases it however often lock() was called.
    if (lock_fd_ >= 0 || !make(why)) return;
    lock_fd_ = ::open((path_ + "/scores.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_fd_ >= 0) ::flock(lock_fd_, LOCK_EX);
}

void Folder::unlock() {
    if (lock_fd_ < 0) return;
    ::close(lock_fd_);  // which ends the lock
    lock_fd_ = -1;
}

std::string Folder::table() {
    std::string text, why;
    if (path_.empty() || !demo::disk::read_regular(table_path(), kMaxTable, text, why)) return {};
    return text;
}

std::optional<demo::Demo> Folder::demo(const std::string& name, std::string& why) {
    if (!plain_name(name)) {
        why = "its demo's name is not a plain file name";
        return std::nullopt;
    }
    auto d = demo::load(demo_path(name), why);
    if (!d) why = "its demo cannot be read: " + why;
    return d;
}

std::string Folder::add_demo(const demo::Demo& d, std::int64_t date, std::string& why) {
    if (!make(why)) return {};
    const std::string base = stamp(date), text = demo::write(d);
    // A second demo of the same second gets -2 before .demo, and so on up to -99.
    for (int n = 1; n < 100; ++n) {
        std::string name = base;
        if (n > 1) name.append(1, '-').append(std::to_string(n));
        name += ".demo";
        if (demo::disk::entry_at(demo_path(name)) != demo::disk::Entry::none) continue;
        demo::disk::File file;
        if (!file.create_new(demo_path(name), text, why)) return {};
        // The name is returned only once finish() succeeds.
        if (file.finish()) return name;
        file.remove();
        why = demo_path(name) + ": the disk refused it";
        return {};
    }
    why = "no free name for " + base + ".demo";
    return {};
}

bool Folder::set_table(const std::string& text, std::string& why) {
    demo::disk::File file;
    if (!make(why) || !file.replace(table_path(), text, why)) return false;
    if (file.finish()) return true;
    why = table_path() + ": the disk refused it";
    return false;
}

void Folder::remove_demo(const std::string& name) {
    if (plain_name(name)) ::unlink(demo_path(name).c_str());
}

}  // namespace scores
