// The title banner and the laughing face.
#pragma once

struct ball;

int Display(const char* Str, int Text, int Siz, int Color, int y, int Incr);
int DispBlack(const char* Str, int Text, int Size, int y);
int laugh(ball* t);
