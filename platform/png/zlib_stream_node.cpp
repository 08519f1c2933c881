/*
 * Compresses and checksums bytes in a WebAssembly build by calling JavaScript, which reads and
 * writes the module's memory through HEAPU8; pointers arrive there as plain indices into it.
 */
#include <emscripten.h>

#include "platform/png/zlib_stream.h"

namespace {

// Node.js's zlib: the stream's length, or -1 when it does not fit in `room`.
EM_JS(int, node_deflate, (const unsigned char* raw, int size, unsigned char* out, int room), {
    const packed = require('zlib').deflateSync(HEAPU8.subarray(raw, raw + size));
    if (packed.length > room) return -1;
    HEAPU8.set(packed, out);
    return packed.length;
});

EM_JS(unsigned, node_crc32, (const unsigned char* data, int size), {
    let crc = ~0;
    for (let i = data; i < data + size; i++) {
        crc ^= HEAPU8[i];
        // Shifts one bit out at a time; -(crc & 1) is all ones or zero, so the reflected
        // polynomial is applied only when that bit was 1.
        for (let bit = 0; bit < 8; bit++) crc = (crc >>> 1) ^ (0xEDB88320 & -(crc & 1));
    }
    return ~crc >>> 0;
});

}  // namespace

namespace png {

std::vector<unsigned char> zlib_stream(const std::vector<unsigned char>& raw) {
    std::vector<unsigned char> packed(raw.size() + raw.size() / 100 + 64);
    const int size = node_deflate(raw.data(), int(raw.size()), packed.data(), int(packed.size()));
    if (size < 0) return {};
    packed.resize(std::size_t(size));
    return packed;
}

std::uint32_t crc32_of(const unsigned char* data, std::size_t size) { return node_crc32(data, int(size)); }

}  // namespace png
