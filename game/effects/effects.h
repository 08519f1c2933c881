// The title banner and the laughing face.
#pragma once

#include "game/layer.h"

struct ball;

// Slides the text in centred at row y, Incr (positive) pixels a frame; 0
// when it is too wide for the screen.
int Display(const char* Str, int Text, int Siz, int Color, int y, int Incr);
// Draws the text of a finished Display again in colour 0.
int DispBlack(const char* Str, int Text, int Size, int y);
int laugh(ball* t);
