// The game's arithmetic: every expression is evaluated with a 64-bit
// significand, rounded to nearest; a value becomes a float only when stored.
#pragma once

#if !defined(TARVUNE_LAYER_GAME) && !defined(TARVUNE_LAYER_PROGRAM) && !defined(TARVUNE_LAYER_TEST)
#error "the game's headers are not for the platform: the device and backends know nothing of the game"
#endif

#include <limits>

using ext = long double;
static_assert(std::numeric_limits<ext>::digits == 64, "ext must have a 64-bit significand (x87 extended)");
