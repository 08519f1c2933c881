// PNG files in the classic palette: the frame last shown, icons.
#include "platform/headless/png.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

#include "platform/headless/headless.h"

namespace headless {
namespace {

// Most significant byte first, as PNG wants its integers: 320 becomes 0, 0, 1, 64.
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// The length counts only the data, while the checksum covers the type and the data; `start` is
// therefore taken after the length is written. An empty chunk such as IEND still has its four type
// bytes to sum.
void chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    put32(out, std::uint32_t(data.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, std::uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

}  // namespace

bool write_indexed_png(const std::string& path, int width, int height, const std::uint8_t* indices, int stride) {
    std::vector<unsigned char> raw;
    // Each row takes one byte more than its width, for the filter type in front of it.
    raw.reserve(std::size_t(width + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), indices + std::size_t(y) * stride, indices + std::size_t(y) * stride + width);
    }
    // Room for the worst case; compress then sets packed_size to the bytes it really used, and the
    // resize drops the rest.
    uLongf packed_size = compressBound(uLong(raw.size()));
    std::vector<unsigned char> packed(packed_size);
    if (compress(packed.data(), &packed_size, raw.data(), uLong(raw.size())) != Z_OK) return false;
    packed.resize(packed_size);

    std::vector<unsigned char> header, palette, png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    put32(header, std::uint32_t(width));
    put32(header, std::uint32_t(height));
    header.insert(header.end(), {8, 3, 0, 0, 0});  // 8-bit palette indices
    for (std::uint32_t rgb : device::kPalette)
        palette.insert(palette.end(), {static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                                       static_cast<unsigned char>(rgb)});
    chunk(png, "IHDR", header);
    chunk(png, "PLTE", palette);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", {});

    // Opened only once the image is complete, so a failed compression leaves an existing file
    // alone.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose comes first in the test so that it runs even after a short write; it also reports
    // buffered bytes that could not be flushed.
    return std::fclose(f) == 0 && ok;
}

bool Backend::write_png(const std::string& path) const {
    return write_indexed_png(path, device::kWidth, device::kHeight, shown_.data(), device::kWidth);
}

}  // namespace headless
