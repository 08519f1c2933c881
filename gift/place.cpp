// Gift placement and drawing.
#include "gift/gift.h"

void setgift() {}
void lfp() {}
void drawgift() {}
