// Any bytes as an 8x8 font file (gzip or plain): a font, or a clean failure.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/device/bitmap_font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    device::BitmapFont font;
    std::string why;
    device::parse_bitmap_font(font, std::string_view(reinterpret_cast<const char*>(data), size), why);
    return 0;
}
