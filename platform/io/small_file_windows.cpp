/*
 * Reads a whole file up to a limit and replaces one through a temporary, straight on Windows
 * handles without C descriptors. Both functions return false with the reason in `why`, and close
 * their handle on each path.
 */
#include "platform/io/small_file.h"

#include <windows.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/win32/system.h"

namespace io {

namespace {

std::string reason() { return std::strerror(windows::errno_of(GetLastError())); }

}  // namespace

bool read_small_file(const std::string& path, std::size_t limit, std::string& text, std::string& why) {
    const HANDLE h = CreateFileW(windows::wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        why = reason();
        return false;
    }
    // On failure `text` may keep part of the file, so it is only to be used after true.
    text.clear();
    std::string error;
    if (GetFileType(h) != FILE_TYPE_DISK) error = "not a regular file";
    char buffer[4096];
    for (DWORD n = 0; error.empty();) {
        if (!ReadFile(h, buffer, sizeof buffer, &n, nullptr)) error = reason();
        if (n == 0) break;
        text.append(buffer, n);
        // Checked after each block, so at most 4096 bytes beyond the limit are held before the
        // file is refused.
        if (text.size() > limit) error = "larger than " + std::to_string(limit) + " bytes";
    }
    CloseHandle(h);
    if (error.empty()) return true;
    why = error;
    return false;
}

// Written whole and flushed beside the target, then moved over it.
bool replace_file(const std::string& path, std::string_view text, std::string& why) {
    const std::string temp = path + ".new";
    // CREATE_ALWAYS empties a temporary left by an earlier run, and sharing 0 keeps others out
    // while it is written.
    const HANDLE h = CreateFileW(windows::wide(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        why = reason();
        return false;
    }
    DWORD written = 0;
    // A text of 4 GiB or more is cut by the DWORD cast, and comparing with the full size then
    // makes it fail.
    bool ok = WriteFile(h, text.data(), DWORD(text.size()), &written, nullptr) && written == text.size() &&
              FlushFileBuffers(h);
    if (!ok) why = reason();
    // The handle has to be closed before the move, since sharing 0 would block the rename.
    CloseHandle(h);
    ok = ok && MoveFileExW(windows::wide(temp).c_str(), windows::wide(path).c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (ok) return true;
    if (why.empty()) why = reason();
    DeleteFileW(windows::wide(temp).c_str());
    return false;
}

}  // namespace io
