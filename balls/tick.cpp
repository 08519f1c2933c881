// Ball contact and the movement tick.
#include "balls/balls.h"

void moveballs() {}
