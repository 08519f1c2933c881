// The game's arithmetic: every expression is evaluated with a 64-bit
// significand, rounded to nearest; a value becomes a float only when stored.
#pragma once

#include "game/layer.h"

#include <cfloat>
#include <limits>

#if LDBL_MANT_DIG == 64
using ext = long double;
static_assert(std::numeric_limits<ext>::digits == 64, "ext must have a 64-bit significand (x87 extended)");
#else
#include "game/soft_extended.h"
// Where long double is IEEE quad (WebAssembly), the same arithmetic in software.
static_assert(LDBL_MANT_DIG == 113, "without the x87's long double, ext is built on binary128");
using ext = soft::Extended<long double>;
#endif
