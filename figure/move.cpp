// Figure movement and placement.
#include "figure/figure.h"

void movefrt() {}
void lfp_frt() {}
