// Included by the two headers the game calls, graphics.h and runtime.h: the
// game, the device that implements them, programs and tests see them.
#pragma once

#if !defined(TARVUNE_LAYER_GAME) && !defined(TARVUNE_LAYER_DEVICE) && !defined(TARVUNE_LAYER_PROGRAM) && \
    !defined(TARVUNE_LAYER_TEST)
#error "platform/graphics.h and platform/runtime.h are the game's: a backend has platform/backend.h"
#endif
