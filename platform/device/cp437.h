// Code page 437.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace device {

// The Unicode code point of a CP437 code (the graphic symbols for 1..31 and 127).
char32_t cp437_to_unicode(unsigned char c);
// CP437 text as UTF-8; bytes below 128 pass through unchanged.
std::string cp437_to_utf8(std::string_view text);

}  // namespace device
