// The two pieces of zlib a PNG file needs, from zlib itself natively and
// from Node.js's where the icon is drawn in WebAssembly for the page.
#pragma once

#include "platform/backend_layer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace png {

// `raw` as a zlib stream; empty if it could not be compressed.
std::vector<unsigned char> zlib_stream(const std::vector<unsigned char>& raw);

// The CRC-32 of `size` bytes at `data`.
std::uint32_t crc32_of(const unsigned char* data, std::size_t size);

}  // namespace png
