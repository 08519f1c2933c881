#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>

#include "platform/demo/save.h"
#include "platform/io/write_all.h"
#include "platform/win32/system.h"

namespace demo::disk {

namespace {

std::string reason() { return std::strerror(windows::errno_of(GetLastError())); }

std::string folder_of(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

// Opened so that the file can be renamed and removed while it is open, as
// on POSIX systems.
constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A descriptor for a new file at `path`, never one that is there (nor a
// link's target); -1 with Windows's error.
int create(const std::string& path) {
    const HANDLE h = CreateFileW(windows::wide(path).c_str(), GENERIC_WRITE, kShare, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return -1;
    const int fd = _open_osfhandle(intptr_t(h), _O_WRONLY | _O_BINARY);
    if (fd < 0) CloseHandle(h);
    return fd;
}

// A temporary file beside `path`, under a short name of its own.
int temporary(const std::string& path, std::string& name) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::minstd_rand pick(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder_of(path) + "\\.tarvune-";
        for (int i = 0; i < 6; ++i) name += kLetters[pick() % 36];
        const int fd = create(name);
        if (fd >= 0 || GetLastError() != ERROR_FILE_EXISTS) return fd;
    }
    return -1;
}

// What Windows knows of the file at `path` (a link itself, not its target);
// false when nothing can be opened there.
bool identity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info, DWORD& type) {
    const HANDLE h = CreateFileW(windows::wide(path).c_str(), 0, kShare, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    type = GetFileType(h);
    const bool known = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    return known;
}

bool linked(const std::string& path) {
    BY_HANDLE_FILE_INFORMATION info{};
    DWORD type = 0;
    return identity(path, info, type) && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool same_file(int fd, const std::string& path) {
    BY_HANDLE_FILE_INFORMATION open{}, named{};
    DWORD type;
    return GetFileInformationByHandle(HANDLE(_get_osfhandle(fd)), &open) && identity(path, named, type) &&
           open.dwVolumeSerialNumber == named.dwVolumeSerialNumber && open.nFileIndexHigh == named.nFileIndexHigh &&
           open.nFileIndexLow == named.nFileIndexLow;
}

}  // namespace

// Only a file on a disk: a device name (CON, NUL, COM1), a pipe or a folder
// is turned away before anything is read.
bool read_regular(const std::string& path, std::size_t max, std::string& text, std::string& error) {
    const HANDLE h = CreateFileW(windows::wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error = reason();
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    std::string why;
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        why = "not a regular file";
    const std::uint64_t size = std::uint64_t(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
    if (why.empty() && size > max) why = too_large(max);
    bool ok = why.empty();
    if (!ok) error = why;
    if (ok) {
        // As large as the file says, and a byte more to see that it grew.
        text.assign(std::size_t(size) + 1, '\0');
        std::size_t got = 0;
        for (DWORD n = 0; got < text.size(); got += n) {
            if (!ReadFile(h, text.data() + got, DWORD(text.size() - got), &n, nullptr)) {
                error = reason();
                ok = false;
                break;
            }
            if (n == 0) break;
        }
        text.resize(got);
    }
    CloseHandle(h);
    return ok;
}

Entry entry_at(const std::string& path) {
    BY_HANDLE_FILE_INFORMATION info{};
    DWORD type = 0;
    if (!identity(path, info, type)) {
        const DWORD why = GetLastError();
        return why == ERROR_FILE_NOT_FOUND || why == ERROR_PATH_NOT_FOUND ? Entry::none : Entry::other;
    }
    if (type != FILE_TYPE_DISK || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) return Entry::other;
    return info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? Entry::folder : Entry::regular;
}

bool folder_writable(const std::string& path, std::string& error) {
    std::string name;
    const int fd = temporary(path, name);
    if (fd < 0) {
        error = reason();
        return false;
    }
    _close(fd);
    DeleteFileW(windows::wide(name).c_str());
    return true;
}

bool File::create_new(const std::string& path, std::string_view first, std::string& error) {
    close();
    fd_ = create(path);
    if (fd_ < 0) {
        error = reason();
        return false;
    }
    path_ = path;
    failed_ = false;
    if (append(first)) return true;
    error = std::strerror(errno);
    remove();
    return false;
}

// Renamed over the old file while open: the file is in place as it is
// being written.
bool File::replace(const std::string& path, std::string_view first, std::string& error) {
    close();
    if (entry_at(path) == Entry::folder || entry_at(path) == Entry::other) {
        error = entry_at(path) == Entry::other && linked(path)
                    ? "a symbolic link (only a regular file is replaced, never through a link)"
                    : "not a regular file (only a regular file is replaced)";
        return false;
    }
    std::string temp;
    fd_ = temporary(path, temp);
    const bool written = fd_ >= 0 && io::write_all(fd_, first.data(), first.size()) && _commit(fd_) == 0;
    if (!written || !MoveFileExW(windows::wide(temp).c_str(), windows::wide(path).c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = written || fd_ < 0 ? reason() : std::strerror(errno);
        if (fd_ >= 0) DeleteFileW(windows::wide(temp).c_str());
        close();
        return false;
    }
    path_ = path;
    failed_ = false;
    return true;
}

bool File::finish() {
    if (fd_ < 0) return false;
    const bool ok = !failed_ && _commit(fd_) == 0;
    close();
    return ok;
}

// Removed while open: Windows deletes it once the last handle closes.
void File::remove() {
    if (fd_ >= 0 && same_file(fd_, path_)) DeleteFileW(windows::wide(path_).c_str());
    close();
}

void File::close() {
    if (fd_ >= 0) _close(fd_);
    fd_ = -1;
}

}  // namespace demo::disk
