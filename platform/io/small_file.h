// Small text files read whole and replaced safely.
#pragma once

#include "platform/backend_layer.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace io {

// Reads the file at `path` into `text`, at most `limit` bytes; false with
// the reason (strerror's, or "larger than N bytes") otherwise.
bool read_small_file(const std::string& path, std::size_t limit, std::string& text, std::string& why);

// Puts `text` in the file at `path` through a temporary file beside it,
// renamed over it once complete, so that the file is never seen half
// written; false with the reason, and `path` untouched, otherwise.
bool replace_file(const std::string& path, std::string_view text, std::string& why);

}  // namespace io
