// The ball record and list: spawn, draw, erase, free.
#include "balls/balls.h"

void newball(float, float) {}
void draw(ball*) {}
void erase(ball*) {}
void killballs() {}
