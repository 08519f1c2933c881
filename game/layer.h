// Included by every game header: the layers that may see the game (host/
// starts it and resets its state).
#pragma once

#if !defined(TARVUNE_LAYER_GAME) && !defined(TARVUNE_LAYER_HOST) && !defined(TARVUNE_LAYER_PROGRAM) && \
    !defined(TARVUNE_LAYER_TEST)
#error "the game's headers are not for the platform: the device and backends know nothing of the game"
#endif
