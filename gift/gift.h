// The gift and the scoring.
#pragma once

void setgift();
void lfp();
void drawgift();
void lookgift();
