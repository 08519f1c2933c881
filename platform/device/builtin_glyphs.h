// The code page 437 glyphs the device draws itself rather than take them from
// a console font: those the Linux console's 8x8 fonts lack (₧ ⌐ ∞ ∩ ≡), and
// the Greek letters they file under the wrong glyphs (Γ drawn as ├, π as ≡).
#pragma once

#include "platform/device/layer.h"

#include "platform/device/bitmap_font.h"

namespace device {

// The device's own glyph for `code`, or null when it carries none.
const BitmapGlyph* builtin_glyph(unsigned char code);

}  // namespace device
