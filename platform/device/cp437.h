// Code page 437.
#pragma once

#include "platform/device/layer.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace device {

// The code points under which console fonts hold the glyph of a CP437 code:
// its own first, then the ones common Linux console fonts use instead.
std::vector<char32_t> cp437_glyph_code_points(unsigned char c);
// Pairs of codes that console fonts commonly give one glyph: the first
// code's character drawn as the second's (► as →, ╔ as ┌).
std::span<const std::array<unsigned char, 2>> cp437_lookalikes();
// The printable CP437 code of a typed character, if code page 437 has one.
std::optional<unsigned char> unicode_to_cp437(char32_t code_point);
// CP437 text as UTF-8; bytes below 128 pass through unchanged.
std::string cp437_to_utf8(std::string_view text);

}  // namespace device
