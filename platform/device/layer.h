// Included by every header of the device's own: only the device and tests see them.
#pragma once

#if !defined(TARVUNE_LAYER_DEVICE) && !defined(TARVUNE_LAYER_TEST)
#error \
    "platform/device/ is the device's own: the game uses platform/graphics.h and platform/runtime.h, backends platform/backend.h"
#endif
