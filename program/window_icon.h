// The window's icon: the desktop icon's picture of the figure, as colour
// indices, drawn by tarvune_icon at build time.
#pragma once

#include "program/layer.h"

#include <cstdint>

namespace program {

constexpr int kWindowIconSize = 64;
// kWindowIconSize x kWindowIconSize colour indices, row by row.
extern const std::uint8_t kWindowIcon[];

}  // namespace program
