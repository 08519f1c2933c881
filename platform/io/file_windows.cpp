/*
 * Carries out io's file calls with the Windows API, while callers still see C descriptors, errno
 * and UTF-8 paths. Files are opened as handles with CreateFileW, then handed to the C runtime,
 * whose descriptor owns the handle from there on. Errors of Windows calls pass through failed(),
 * which turns them into errno for reason() and for the retry in create_temporary.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <random>

#include "platform/io/file.h"
#include "platform/win32/system.h"

namespace io {

namespace {

// Windows's error as errno; false, for the caller to return.
bool failed() {
    errno = windows::errno_of(GetLastError());
    return false;
}

// Either separator counts. "C:\a.txt" gives "C:", without the backslash, which create_temporary
// adds back when it builds its name.
std::string folder_of(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

// Opened so that the file can be renamed and removed while it is open, as
// on POSIX systems.
constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Takes over `h` whatever happens: closing the descriptor closes it, and it is closed here when no
// descriptor can be made. _O_BINARY keeps the runtime from translating line ends, so bytes and
// sizes match the file.
int descriptor(HANDLE h, int how) {
    if (h == INVALID_HANDLE_VALUE) return failed(), -1;
    const int fd = _open_osfhandle(intptr_t(h), how | _O_BINARY);
    if (fd < 0) CloseHandle(h);
    return fd;
}

// A name Windows keeps for a device in every folder, whatever follows its
// first dot: CON, PRN, AUX, NUL, COM0-9, LPT0-9, CONIN$, CONOUT$.
bool device_name(const std::string& path) {
    // Without a separator find_last_of gives npos, and npos + 1 is 0, so the whole path is the
    // name. "C:\x\nul .txt" is cut to "nul .txt", then "nul ", then "nul", and matches as "NUL".
    std::string name = path.substr(path.find_last_of("/\\:") + 1);
    name = name.substr(0, name.find('.'));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    if (name == "CON" || name == "PRN" || name == "AUX" || name == "NUL" || name == "CONIN$" || name == "CONOUT$")
        return true;
    const std::string base = name.substr(0, 3);
    // The minimum keeps substr within names shorter than three characters. The two-byte strings
    // below are the superscript digits 1, 2 and 3 in UTF-8, which Windows takes as port numbers
    // too.
    const std::string digit = name.substr(std::min<std::size_t>(3, name.size()));
    return (base == "COM" || base == "LPT") &&
           ((digit.size() == 1 && std::isdigit(static_cast<unsigned char>(digit[0]))) || digit == "\xC2\xB9" ||
            digit == "\xC2\xB2" || digit == "\xC2\xB3");
}

// What Windows knows of the file at `path` (a link itself, not its target);
// false when nothing can be opened there.
bool identity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info, DWORD& type) {
    // Asking for no access is enough to query a file and needs no right to read it. Backup
    // semantics let a folder be opened, and the reparse flag opens a link instead of following it.
    const HANDLE h = CreateFileW(windows::wide(path).c_str(), 0, kShare, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return failed();
    type = GetFileType(h);
    const bool known = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    return known;
}

}  // namespace

Entry entry_at(const std::string& path) {
    // Reserved names are settled by spelling alone, before anything is opened.
    if (device_name(path)) return Entry::device;
    BY_HANDLE_FILE_INFORMATION info{};
    DWORD type = 0;
    if (!identity(path, info, type)) {
        const DWORD why = GetLastError();
        return why == ERROR_FILE_NOT_FOUND || why == ERROR_PATH_NOT_FOUND ? Entry::none : Entry::other;
    }
    if (type == FILE_TYPE_CHAR) return Entry::device;
    if (type != FILE_TYPE_DISK) return Entry::other;
    // A link to a folder has both attributes, so the link is tested first; otherwise it would pass
    // for a plain folder.
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return Entry::link;
    return info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? Entry::folder : Entry::regular;
}

// Only a file on a disk: a device (CON, NUL, COM1), a pipe or a folder is
// turned away before anything is read.
int open_regular(const std::string& path, std::uint64_t& size, std::string& why) {
    // Links are followed here, unlike in identity(). Backup semantics let a folder open too, so
    // that it gets the plain reason below and not an access error.
    const HANDLE h = CreateFileW(windows::wide(path).c_str(), GENERIC_READ, kShare, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        failed();
        why = reason();
        return -1;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(h);
        why = "not a regular file";
        return -1;
    }
    // The high half is widened before the shift: high 1 and low 5 give 4294967301.
    size = std::uint64_t(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
    // From here the handle belongs to descriptor(), so no path below closes it.
    const int fd = descriptor(h, _O_RDONLY);
    if (fd < 0) why = reason();
    return fd;
}

long read_some(int fd, char* data, std::size_t size) {
    // _read returns an int and refuses counts above INT_MAX, so a call is held to 1 GiB; the
    // caller asks again for the rest.
    return _read(fd, data, unsigned(std::min<std::size_t>(size, 1 << 30)));
}

int create_new(const std::string& path) {
    // CREATE_NEW fails when the name is taken, by a link too, which keeps an existing file from
    // being overwritten.
    return descriptor(CreateFileW(windows::wide(path).c_str(), GENERIC_WRITE, kShare, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr),
                      _O_WRONLY);
}

int create_temporary(const std::string& path, std::string& name) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::minstd_rand pick(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder_of(path) + "\\.tarvune-";
        // The 36 letters and digits leave out the array's closing zero; six of them make about 2.2
        // billion names.
        for (int i = 0; i < 6; ++i) name += kLetters[pick() % 36];
        const int fd = create_new(name);
        // Only a taken name is worth another try; another error, such as a missing folder, would
        // come back each time. After 100 taken names errno still says EEXIST.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool flush(int fd) { return _commit(fd) == 0; }

bool close(int fd) { return _close(fd) == 0; }

bool rename(const std::string& from, const std::string& to) {
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of becoming a copy,
    // which could be seen half done.
    return MoveFileExW(windows::wide(from).c_str(), windows::wide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
           failed();
}

// The rename was written through: the folder holds the new name already.
bool flush_folder(const std::string&) { return true; }

bool remove(const std::string& path) { return DeleteFileW(windows::wide(path).c_str()) || failed(); }

bool same_file(int fd, const std::string& path) {
    BY_HANDLE_FILE_INFORMATION open{}, named{};
    DWORD type;
    // _get_osfhandle only lends the handle, which stays the descriptor's. The volume's serial
    // number and both halves of the file index must agree.
    return GetFileInformationByHandle(HANDLE(_get_osfhandle(fd)), &open) && identity(path, named, type) &&
           open.dwVolumeSerialNumber == named.dwVolumeSerialNumber && open.nFileIndexHigh == named.nFileIndexHigh &&
           open.nFileIndexLow == named.nFileIndexLow;
}

bool real_path(const std::string& path, std::string& real) {
    const HANDLE h = CreateFileW(windows::wide(path).c_str(), 0, kShare, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return failed();
    std::wstring found(MAX_PATH, L'\0');
    DWORD n = GetFinalPathNameByHandleW(h, found.data(), DWORD(found.size()), FILE_NAME_NORMALIZED);
    // When the buffer is too short the call returns the size it needs, closing zero included; on
    // success it returns the length without it. So n below the size means the path fitted.
    if (n >= found.size()) {
        found.resize(n);
        n = GetFinalPathNameByHandleW(h, found.data(), DWORD(found.size()), FILE_NAME_NORMALIZED);
    }
    CloseHandle(h);
    if (n == 0 || n >= found.size()) return failed();
    found.resize(n);
    if (found.compare(0, 8, L"\\\\?\\UNC\\") == 0)
        found = L"\\" + found.substr(7);
    else if (found.compare(0, 4, L"\\\\?\\") == 0)
        found = found.substr(4);
    real = windows::utf8(found);
    return true;
}

std::string reason() { return std::strerror(errno); }

std::string in_folder(const std::string& folder, const std::string& name) { return folder + "\\" + name; }

}  // namespace io
