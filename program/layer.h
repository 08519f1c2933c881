// Included by every header of program/: the executable's own, seen by
// programs and tests only.
#pragma once

#if !defined(TARVUNE_LAYER_PROGRAM) && !defined(TARVUNE_LAYER_TEST)
#error "program/ is the executable's own: nothing below it reads the command line or the best ten"
#endif
