/*
 * A PNG is built wholly in memory and then written in one go. Each picture row gets a filter byte
 * in front, the rows are compressed together, and the result is wrapped in chunks that carry their
 * own length and checksum. Both public writers end in the same helper, which differs only in
 * whether it may replace a file.
 */
#include "platform/png/png.h"

#include <algorithm>
#include <cerrno>

#include "platform/backend.h"
#include "platform/io/small_file.h"
#include "platform/png/zlib_stream.h"

namespace png {
namespace {

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    // Highest byte first, as PNG stores its numbers: 640 becomes 0, 0, 2, 128.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    put32(out, std::uint32_t(data.size()));
    // The checksum covers the type and the data but not the length, so it starts after the length.
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32_of(out.data() + start, out.size() - start));
}

// A file that could not be written whole is not left behind; errno tells why.
bool write_to(const std::string& path, const std::vector<unsigned char>& bytes, bool replace) {
    // Empty bytes are what a failed compression gives; returning here leaves an existing file as
    // it was.
    if (bytes.empty()) return false;
    io::Writer file;
    std::string why;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (replace ? !file.replace(path, text, why) : !file.create_new(path, text, why)) return false;
    if (file.finish(why)) return true;
    // Kept aside because removing the file may set errno itself.
    const int error = errno;
    file.remove();
    errno = error;
    return false;
}

}  // namespace

std::vector<unsigned char> indexed(int width, int height, const std::uint8_t* indices, int stride) {
    std::vector<unsigned char> raw;
    raw.reserve(std::size_t(width + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), indices + std::size_t(y) * stride, indices + std::size_t(y) * stride + width);
    }
    const std::vector<unsigned char> packed = zlib_stream(raw);
    if (packed.empty()) return {};

    std::vector<unsigned char> header, palette, png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    put32(header, std::uint32_t(width));
    put32(header, std::uint32_t(height));
    header.insert(header.end(), {8, 3, 0, 0, 0});  // 8-bit palette indices
    for (std::uint32_t rgb : device::kPalette)
        palette.insert(palette.end(), {static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                                       static_cast<unsigned char>(rgb)});
    // A transparent index is one more palette entry, the only one not opaque.
    std::vector<unsigned char> alpha;
    if (std::find(raw.begin(), raw.end(), device::kTransparent) != raw.end()) {
        palette.insert(palette.end(), {0, 0, 0});
        // One alpha per palette entry from index 0, so the added entry lands on kTransparent only
        // while kPalette holds exactly that many colours.
        alpha.assign(device::kTransparent + 1, 255);
        alpha.back() = 0;
    }
    chunk(png, "IHDR", header);
    chunk(png, "PLTE", palette);
    // The format wants tRNS after PLTE and before IDAT.
    if (!alpha.empty()) chunk(png, "tRNS", alpha);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", {});
    return png;
}

bool write_indexed_png(const std::string& path, int width, int height, const std::uint8_t* indices, int stride) {
    return write_to(path, indexed(width, height, indices, stride), true);
}

bool write_new(const std::string& path, const std::vector<unsigned char>& bytes) {
    return write_to(path, bytes, false);
}

}  // namespace png
