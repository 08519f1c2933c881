#include "program/tools/ico.h"

#include <cstdint>

namespace program {
namespace {

void put16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

// A header, a 16-byte entry per image, then the images.
std::vector<unsigned char> ico(const std::vector<IcoImage>& images) {
    std::vector<unsigned char> out;
    put16(out, 0);
    put16(out, 1);  // an icon, not a cursor
    put16(out, unsigned(images.size()));
    std::uint32_t offset = std::uint32_t(6 + 16 * images.size());
    for (const IcoImage& image : images) {
        const std::uint8_t side = std::uint8_t(image.size == 256 ? 0 : image.size);
        out.insert(out.end(), {side, side, 0, 0});  // no palette count, reserved
        put16(out, 1);                              // colour planes
        put16(out, 32);                             // bits per pixel, as Windows reads PNG images
        put32(out, std::uint32_t(image.png.size()));
        put32(out, offset);
        offset += std::uint32_t(image.png.size());
    }
    for (const IcoImage& image : images) out.insert(out.end(), image.png.begin(), image.png.end());
    return out;
}

}  // namespace program
