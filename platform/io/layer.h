// Included by every header of platform/io/: the ground floor that the
// device, the backends and the programs read and write files through.
#pragma once

#if !defined(TARVUNE_LAYER_IO) && !defined(TARVUNE_LAYER_DEVICE) && !defined(TARVUNE_LAYER_BACKEND) && \
    !defined(TARVUNE_LAYER_PROGRAM) && !defined(TARVUNE_LAYER_TEST)
#error "platform/io/ is for the platform and the programs: the game reads and writes no files"
#endif
