// The title banner and the laughing face.
#pragma once

#if !defined(TARVUNE_LAYER_GAME) && !defined(TARVUNE_LAYER_PROGRAM) && !defined(TARVUNE_LAYER_TEST)
#error "the game's headers are not for the platform: the device and backends know nothing of the game"
#endif

struct ball;

// Slides the text in centred at row y, Incr (positive) pixels a frame; 0
// when it is too wide for the screen.
int Display(const char* Str, int Text, int Siz, int Color, int y, int Incr);
// Draws the text of a finished Display again in colour 0.
int DispBlack(const char* Str, int Text, int Size, int y);
int laugh(ball* t);
