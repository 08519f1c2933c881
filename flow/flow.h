// Game flow: entry, game loop, life loop, controls and screen layout.
#pragma once

namespace tarvune {
// The program's entry: title, then games until the player declines another.
int main();
}  // namespace tarvune

void inigr();
void play();
void runballs();
void getkey();
void pict();
void drawlives();
