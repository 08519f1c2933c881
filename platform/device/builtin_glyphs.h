// The few code page 437 glyphs that the Linux console's 8x8 fonts lack.
#pragma once

#if !defined(TARVUNE_LAYER_DEVICE) && !defined(TARVUNE_LAYER_TEST)
#error \
    "platform/device/ is the device's own: the game uses platform/graphics.h and platform/runtime.h, backends platform/backend.h"
#endif

#include "platform/device/bitmap_font.h"

namespace device {

// The device's own glyph for `code`, or null when it carries none.
const BitmapGlyph* builtin_glyph(unsigned char code);

}  // namespace device
