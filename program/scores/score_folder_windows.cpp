/*
 * Holds the Windows calls behind the folder's lock, its listing and the removal of a demo. Paths
 * are widened on the way in and file names turned to UTF-8 on the way out. The lock lasts as long
 * as the descriptor in lock_fd_, and -1 means it is not held.
 */
#include "program/scores/score_folder.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "platform/win32/system.h"

namespace scores {

// The lock is the lock file's first byte, held until its handle closes; a
// link there is opened as itself, and refused.
bool Folder::lock(bool wait, std::string& why) {
    if (lock_fd_ >= 0) return true;
    if (!make(why)) return false;
    const std::string path = path_ + "\\scores.lock";
    // Sharing lets another game open the same file and compete for the byte; without it that open
    // would fail at once, even for a caller ready to wait.
    const HANDLE h =
        CreateFileW(windows::wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        why = path + ": " + std::strerror(windows::errno_of(GetLastError()));
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    OVERLAPPED at{};
    std::string error;
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)))
        error = "not a regular file";
    else if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY), 0, 1, 0, &at))
        error = std::strerror(windows::errno_of(GetLastError()));
    // On success the descriptor owns the handle, and _close() closes both. On failure it is -1 and
    // the handle is still ours to close.
    if (error.empty()) lock_fd_ = _open_osfhandle(intptr_t(h), _O_RDWR);
    if (lock_fd_ >= 0) return true;
    why = path + ": " + (error.empty() ? std::strerror(errno) : error);
    CloseHandle(h);
    return false;
}

void Folder::unlock() {
    if (lock_fd_ < 0) return;
    _close(lock_fd_);  // which ends the lock
    lock_fd_ = -1;
}

std::vector<Store::Stray> Folder::files() const {
    std::vector<Stray> found;
    if (path_.empty()) return found;
    WIN32_FIND_DATAW e{};
    const HANDLE h = FindFirstFileW(windows::wide(path_ + "\\*").c_str(), &e);
    if (h == INVALID_HANDLE_VALUE) return found;
    do {
        // In a do-while, continue goes on to FindNextFileW, so a skipped entry doesn't stop the
        // listing. The entries "." and ".." are directories and go here too.
        if (e.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
        // 100 ns steps since 1601.
        const std::uint64_t at =
            (std::uint64_t(e.ftLastWriteTime.dwHighDateTime) << 32) | e.ftLastWriteTime.dwLowDateTime;
        // Whole seconds, moved to count from 1970: 116444736000000000 steps are 11644473600
        // seconds, which gives 0.
        found.push_back({windows::utf8(e.cFileName), std::int64_t(at / 10000000) - 11644473600});
    } while (FindNextFileW(h, &e));
    FindClose(h);
    return found;
}

void Folder::remove_demo(const std::string& name) {
    if (plain_name(name)) DeleteFileW(windows::wide(demo_path(name)).c_str());
}

}  // namespace scores
