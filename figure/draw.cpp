// The figure's outline.
#include "figure/figure.h"

void drawfrt() {}
