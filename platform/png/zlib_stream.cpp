/*
 * Compresses and checksums bytes through the linked zlib, for the writer of PNG files.
 */
#include "platform/png/zlib_stream.h"

#include <zlib.h>

namespace png {

std::vector<unsigned char> zlib_stream(const std::vector<unsigned char>& raw) {
    uLongf packed_size = compressBound(uLong(raw.size()));
    std::vector<unsigned char> packed(packed_size);
    if (compress(packed.data(), &packed_size, raw.data(), uLong(raw.size())) != Z_OK) return {};
    // compress has lowered packed_size from the worst-case bound to the length it wrote.
    packed.resize(packed_size);
    return packed;
}

std::uint32_t crc32_of(const unsigned char* data, std::size_t size) {
    return std::uint32_t(crc32(0, data, uInt(size)));
}

}  // namespace png
