// The heading constants: these decimals, not the exact multiples of pi.
#pragma once

#include "game/layer.h"

inline constexpr double kHalfPi = 1.570796327;
inline constexpr double kPi = 3.141592654;
inline constexpr double kThreeHalfPi = 4.712388981;
inline constexpr double kTwoPi = 6.283185308;
