// The few code page 437 glyphs that the Linux console's 8x8 fonts lack.
#pragma once

#include "platform/device/layer.h"

#include "platform/device/bitmap_font.h"

namespace device {

// The device's own glyph for `code`, or null when it carries none.
const BitmapGlyph* builtin_glyph(unsigned char code);

}  // namespace device
