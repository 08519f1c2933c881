// Game flow: entry, game loop, life loop, controls and screen layout.
#pragma once

#include "game/layer.h"

namespace tarvune {
// The program's entry: title, then games until the player declines another.
int main();
}  // namespace tarvune

void inigr();
// The playfield's right and bottom edges, from the open screen's size.
void setbounds();
void play();
void runballs();
void getkey();
void pict();
void drawlives();

// The status line: the points field at (0, 0), the power field at (MAXX / 2, 0).
void clearfield(int x);  // twenty full blocks at a field's origin, in the current colour
void showpoints();       // "Points  %d" with points, in the current colour
void showpower();        // "Power  %d" with frtpower, in the current colour
