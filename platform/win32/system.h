// What the Windows halves share: Windows's names for files are UTF-16 (ours
// are UTF-8 everywhere), and its errors are not errno's.
#pragma once

#if !defined(TARVUNE_LAYER_IO) && !defined(TARVUNE_LAYER_DEVICE) && !defined(TARVUNE_LAYER_BACKEND) && \
    !defined(TARVUNE_LAYER_PROGRAM) && !defined(TARVUNE_LAYER_TEST)
#error "platform/win32/ is for the platform's Windows halves: the game never sees it"
#endif

#include <string>

namespace windows {

// `utf8` as UTF-16; invalid sequences become U+FFFD.
std::wstring wide(const std::string& utf8);
// `utf16` as UTF-8.
std::string utf8(const std::wstring& utf16);
// The errno closest to Windows's error `code` (a GetLastError value).
int errno_of(unsigned long code);

}  // namespace windows
