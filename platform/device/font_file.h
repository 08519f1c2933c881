// Font files as untrusted input: only a regular file of a sane size is read.
#pragma once

#include "platform/device/layer.h"

#include <cstddef>
#include <string>

namespace device {

// The whole of `file` when it is a regular file of at most `max_size` bytes;
// false for anything else (missing, a FIFO, a device, a directory, too
// large, unreadable), never blocking. Throws std::bad_alloc only.
bool read_font_file(const std::string& file, std::size_t max_size, std::string& data);

}  // namespace device
