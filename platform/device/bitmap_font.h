// The 8x8 code page 437 font, read from a PSF1 file (gzip or plain).
#pragma once

#if !defined(TARVUNE_LAYER_DEVICE) && !defined(TARVUNE_LAYER_TEST)
#error \
    "platform/device/ is the device's own: the game uses platform/graphics.h and platform/runtime.h, backends platform/backend.h"
#endif

#include <array>
#include <cstdint>
#include <string>

namespace device {

struct BitmapFont {
    // One byte per row, most significant bit leftmost, indexed by CP437 code.
    std::array<std::array<std::uint8_t, 8>, 256> glyphs{};
    bool loaded = false;
};

// Loads `file`; false with the reason otherwise. Any malformed file is a clean failure.
bool load_bitmap_font(BitmapFont& font, const std::string& file, std::string& why);

}  // namespace device
