#include "program/scores/score_folder.h"

#include <fcntl.h>
#include <io.h>
#include <shlobj.h>
#include <windows.h>

#include <filesystem>
#include <system_error>

#include "platform/win32/system.h"

namespace scores {

std::string folder() {
    PWSTR local = nullptr;
    std::string found;
    if (SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local) == S_OK)
        found = windows::utf8(local) + "\\tarvune";
    CoTaskMemFree(local);
    return found;
}

bool Folder::make(std::string& why) {
    std::error_code error;
    std::filesystem::create_directories(windows::wide(path_), error);
    if (!error) return true;
    why = path_ + ": " + error.message();
    return false;
}

// The lock is the lock file's first byte, held until its handle closes.
void Folder::lock() {
    std::string why;
    if (lock_fd_ >= 0 || !make(why)) return;
    const HANDLE h =
        CreateFileW(windows::wide(path_ + "\\scores.lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    OVERLAPPED at{};
    LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at);
    lock_fd_ = _open_osfhandle(intptr_t(h), _O_RDWR);
    if (lock_fd_ < 0) CloseHandle(h);
}

void Folder::unlock() {
    if (lock_fd_ < 0) return;
    _close(lock_fd_);  // which ends the lock
    lock_fd_ = -1;
}

void Folder::remove_demo(const std::string& name) {
    if (plain_name(name)) DeleteFileW(windows::wide(demo_path(name)).c_str());
}

}  // namespace scores
