// Included by every backend's headers: only backends, programs and tests see them.
#pragma once

#if !defined(TARVUNE_LAYER_BACKEND) && !defined(TARVUNE_LAYER_PROGRAM) && !defined(TARVUNE_LAYER_TEST)
#error "a backend's headers are for programs and tests: the game and the device never see one"
#endif
