// The heading constants: these decimals, not the exact multiples of pi.
#pragma once

#if !defined(TARVUNE_LAYER_GAME) && !defined(TARVUNE_LAYER_PROGRAM) && !defined(TARVUNE_LAYER_TEST)
#error "the game's headers are not for the platform: the device and backends know nothing of the game"
#endif

inline constexpr double kHalfPi = 1.570796327;
inline constexpr double kPi = 3.141592654;
inline constexpr double kThreeHalfPi = 4.712388981;
inline constexpr double kTwoPi = 6.283185308;
