// The 8x8 code page 437 font, read from a PSF1 file (gzip or plain).
#pragma once

#include "platform/device/layer.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace device {

// One byte per row, most significant bit leftmost.
using BitmapGlyph = std::array<std::uint8_t, 8>;

struct BitmapFont {
    std::array<BitmapGlyph, 256> glyphs{};               // indexed by CP437 code
    std::vector<unsigned char> missing;                  // codes neither the file nor the device has a glyph for
    std::vector<std::array<unsigned char, 2>> confused;  // a code drawn with the glyph of a lookalike
    bool loaded = false;
};

// Loads `file`; false with the reason otherwise. Any malformed file is a clean
// failure. A font without a Unicode table is in code page order. In one with a
// table, a code the device draws itself takes the device's glyph; any other
// code whose glyph the table holds under none of its code points stays blank
// and is listed in `missing`. Either way, a code whose glyph is that of a
// code it is commonly confused with (► and →) is listed in `confused`.
bool load_bitmap_font(BitmapFont& font, const std::string& file, std::string& why);
// The same from the file's bytes (gzip or plain); `font` is left as it was on failure.
bool parse_bitmap_font(BitmapFont& font, std::string_view bytes, std::string& why);

}  // namespace device
