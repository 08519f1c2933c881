#include "platform/device/builtin_glyphs.h"

namespace device {
namespace {

struct Builtin {
    unsigned char code;
    BitmapGlyph glyph;
};

// Drawn in the style of the VGA console fonts: strokes two pixels wide where
// the cell allows, the last row left blank.
constexpr Builtin kBuiltins[] = {
    {158, {0xF0, 0xD8, 0xDA, 0xF7, 0xC2, 0xC2, 0xC1, 0x00}},  // ₧ peseta
    {169, {0x00, 0x00, 0x00, 0xFE, 0xC0, 0xC0, 0x00, 0x00}},  // ⌐ reversed not sign
    {236, {0x00, 0x00, 0x6C, 0xD6, 0xD6, 0x6C, 0x00, 0x00}},  // ∞ infinity
    {239, {0x00, 0x3C, 0x66, 0x66, 0x66, 0x66, 0x66, 0x00}},  // ∩ intersection
    {240, {0x00, 0x7E, 0x00, 0x7E, 0x00, 0x7E, 0x00, 0x00}},  // ≡ identical to
};

}  // namespace

const BitmapGlyph* builtin_glyph(unsigned char code) {
    for (const Builtin& b : kBuiltins)
        if (b.code == code) return &b.glyph;
    return nullptr;
}

}  // namespace device
