// The sliding title banner.
#include "effects/effects.h"

int Display(const char*, int, int, int, int, int) { return 0; }

int DispBlack(const char*, int, int, int) { return 0; }
