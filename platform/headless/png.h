// PNG files of colour indices in the classic palette.
#pragma once

#include "platform/backend_layer.h"

#include <cstdint>
#include <string>

namespace headless {

// Writes `width` x `height` colour indices (row by row, `stride` apart) to
// `path` as a PNG; false when the file cannot be written.
bool write_indexed_png(const std::string& path, int width, int height, const std::uint8_t* indices, int stride);

}  // namespace headless
