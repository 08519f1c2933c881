// Contact tests of figure and gift against the balls.
#include "figure/figure.h"

ball* knockfrt() { return nullptr; }
ball* knockgift() { return nullptr; }
int kgfrt() { return 0; }
