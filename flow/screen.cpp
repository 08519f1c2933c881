// Screen layout: frame, key help and the lives row.
#include "flow/flow.h"

void pict() {}

void drawlives() {}
