// The gift and the scoring.
#pragma once

#include "game/layer.h"

void setgift();
void lfp();
void drawgift();
void lookgift();
