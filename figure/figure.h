// The player's figure: drawing, movement, placement and the contact tests.
#pragma once

struct ball;

void drawfrt();
void movefrt();
void lfp_frt();

ball* knockfrt();
ball* knockgift();
int kgfrt();
