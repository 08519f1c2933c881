// The player's figure: drawing, movement, placement and the contact tests.
#pragma once

#include "game/layer.h"

struct ball;

void drawfrt();
void movefrt();
void lfp_frt();

// What knockgift returns when the figure, not a ball, touches the gift:
// never the address of a ball.
inline ball* const frtmarker = reinterpret_cast<ball*>(1);

ball* knockfrt();
ball* knockgift();
int kgfrt();
