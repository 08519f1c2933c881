#include "platform/device/font_file.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/system.h"

namespace device {
namespace {

// Closes the handle on every way out.
struct Handle {
    HANDLE h;
    ~Handle() {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
};

}  // namespace

// Only a file on a disk: a device name (CON, NUL, COM1), a pipe or a folder
// under a font's name is turned away before anything is read.
bool read_font_file(const std::string& file, std::size_t max_size, std::string& data) {
    Handle in{CreateFileW(windows::wide(file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (in.h == INVALID_HANDLE_VALUE || GetFileType(in.h) != FILE_TYPE_DISK) return false;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(in.h, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    const unsigned long long size = (unsigned long long)info.nFileSizeHigh << 32 | info.nFileSizeLow;
    if (size > max_size) return false;
    // One byte more than the limit shows a file that grew while being read.
    data.assign(max_size + 1, '\0');
    std::size_t got = 0;
    while (got < data.size()) {
        DWORD n = 0;
        const DWORD want = DWORD(std::min<std::size_t>(data.size() - got, 1 << 30));
        if (!ReadFile(in.h, data.data() + got, want, &n, nullptr)) return false;
        if (n == 0) break;
        got += n;
    }
    data.resize(got);
    return got <= max_size;
}

}  // namespace device
