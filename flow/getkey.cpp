// Keyboard controls and tick speed.
#include "flow/flow.h"

void getkey() {}
