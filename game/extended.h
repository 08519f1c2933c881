// The game's arithmetic: every expression is evaluated with a 64-bit
// significand, rounded to nearest; a value becomes a float only when stored.
#pragma once

#include "game/layer.h"

#include <limits>

using ext = long double;
static_assert(std::numeric_limits<ext>::digits == 64, "ext must have a 64-bit significand (x87 extended)");
