// The code page 437 glyphs the device draws itself rather than take them from
// a console font: those the Linux console's 8x8 fonts lack (₧ ⌐ ∞ ∩ ≡), and
// those they file under the wrong glyphs: Greek letters (Γ drawn as ├, π as
// ≡), the pointers ► ◄ ▲ ▼ (drawn as arrows) and the box pieces with double
// lines (drawn with single ones).
#pragma once

#include "platform/device/layer.h"

#include "platform/device/bitmap_font.h"

namespace device {

// The device's own glyph for `code`, or null when it carries none.
const BitmapGlyph* builtin_glyph(unsigned char code);

}  // namespace device
