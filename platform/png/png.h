// PNG files of colour indices in the classic palette: screenshots, test
// snapshots, icons. One writer for every backend and program.
#pragma once

#include "platform/backend_layer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace png {

// The PNG file of `width` x `height` colour indices (row by row, `stride`
// apart), device::kTransparent a transparent pixel; empty if it could not be
// compressed.
std::vector<unsigned char> indexed(int width, int height, const std::uint8_t* indices, int stride);

// Writes those indices to `path` as a PNG, replacing what is there; false
// when the file cannot be written.
bool write_indexed_png(const std::string& path, int width, int height, const std::uint8_t* indices, int stride);

// Writes `bytes` to a new file at `path`, never replacing one; false, with
// errno telling why, when the file exists or cannot be written.
bool write_new(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace png
