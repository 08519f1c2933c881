// The life loop.
#include "flow/flow.h"

void runballs() {}
