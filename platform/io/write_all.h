// Writing a whole buffer to a file descriptor.
#pragma once

#include "platform/io/layer.h"

#include <cstddef>

namespace io {

// Writes all `size` bytes of `data` to `fd`, going on after interruptions and
// short writes; false on the first error.
bool write_all(int fd, const void* data, std::size_t size);

}  // namespace io
