// The laughing face.
#include "effects/effects.h"

int laugh(ball*) { return 0; }
