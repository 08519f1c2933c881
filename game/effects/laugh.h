// The laughing face's measures.
#pragma once

#include "game/layer.h"

// Rows of the mouth's corners, bottom line and teeth tips; half width of the
// mouth, width of its slanting ends, inner root of a tooth. Each is worked
// out in extended precision and stored as a float, in this order, so each
// row builds on the stored one before it.
struct mouth {
    float h1, h2, h3;
    float m1, m2, m3;
};

mouth mouthof(float y, float r);
