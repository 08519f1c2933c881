// Ball motion and wall reflection.
#include "balls/balls.h"
