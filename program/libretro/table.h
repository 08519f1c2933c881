// The best ten inside the frontend: listed from the save folder, every entry
// replayed, and drawn over the picture.
#pragma once

#include "program/layer.h"

#include <cstdint>
#include <string>

namespace libretro {

// The best ten kept in `folder`, as `--scores` lists them; empty when there
// is none. Never while a game runs: each proof is a run.
std::string best_ten(const std::string& folder);

// `text`, a line a row, in the 8x8 font on black at the picture's top left
// (0x00RRGGBB, kWidth by kHeight).
void draw_table(std::uint32_t* picture, const std::string& text);

}  // namespace libretro
