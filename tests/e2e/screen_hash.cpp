// The short hash a demo's checkpoint keeps for a picture of the screen:
// reads 640x480 pixels of 8-bit RGB on standard input (ImageMagick's
// "rgb:-"), each one of the palette's colours, and prints the hash as a
// "c" line of a demo has it. Status 2 for a picture of another size or
// with another colour.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <iterator>
#include <vector>

#include "platform/backend.h"
#include "platform/demo/demo.h"

int main() {
    std::vector<std::uint8_t> screen(std::size_t(device::kWidth) * device::kHeight);
    for (std::uint8_t& index : screen) {
        unsigned char rgb[3];
        if (std::fread(rgb, 1, 3, stdin) != 3) return 2;
        const std::uint32_t colour = std::uint32_t(rgb[0]) << 16 | std::uint32_t(rgb[1]) << 8 | rgb[2];
        const auto* found = std::find(std::begin(device::kPalette), std::end(device::kPalette), colour);
        if (found == std::end(device::kPalette)) return 2;
        index = std::uint8_t(found - std::begin(device::kPalette));
    }
    if (std::fgetc(stdin) != EOF) return 2;
    std::printf("%08" PRIx32 "\n", demo::short_hash(demo::frame_hash(screen.data())));
    return 0;
}
