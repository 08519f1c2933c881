// A PNG of the frame last shown, in the classic palette.
#include <zlib.h>

#include <cstdio>
#include <vector>

#include "platform/headless/headless.h"

namespace headless {
namespace {

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    put32(out, std::uint32_t(data.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, std::uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

}  // namespace

bool Backend::write_png(const std::string& path) const {
    using device::kHeight;
    using device::kWidth;
    std::vector<unsigned char> raw;
    raw.reserve((kWidth + 1) * kHeight);
    const std::uint8_t* px = shown_.data();
    for (int y = 0; y < kHeight; ++y) {
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), px + y * kWidth, px + (y + 1) * kWidth);
    }
    uLongf packed_size = compressBound(uLong(raw.size()));
    std::vector<unsigned char> packed(packed_size);
    if (compress(packed.data(), &packed_size, raw.data(), uLong(raw.size())) != Z_OK) return false;
    packed.resize(packed_size);

    std::vector<unsigned char> header, palette, png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    put32(header, kWidth);
    put32(header, kHeight);
    header.insert(header.end(), {8, 3, 0, 0, 0});  // 8-bit palette indices
    for (std::uint32_t rgb : device::kPalette)
        palette.insert(palette.end(), {static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                                       static_cast<unsigned char>(rgb)});
    chunk(png, "IHDR", header);
    chunk(png, "PLTE", palette);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", {});

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace headless
