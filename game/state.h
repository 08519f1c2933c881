// The game state that the subsystems share.
#pragma once

#if !defined(TARVUNE_LAYER_GAME) && !defined(TARVUNE_LAYER_PROGRAM) && !defined(TARVUNE_LAYER_TEST)
#error "the game's headers are not for the platform: the device and backends know nothing of the game"
#endif

struct ball;

// Playfield bounds: the frame runs from (MINX, MINY) to (MAXX, MAXY).
inline constexpr int MINX = 0;
inline constexpr int MINY = 36;
extern int MAXX;
extern int MAXY;

extern int points;    // score of the current game
extern int frtpower;  // power of the current life
extern int frtlives;  // lives still to come after the current one
extern int stoptime;  // delay at the head of every tick, milliseconds

// The figure: top-left corner of its box, step length, direction
// (1 right, 2 down, 3 left, 4 up).
extern float xfrt;
extern float yfrt;
extern float speedfrt;
extern int dirfrt;

// The gift: top-left corner of its box.
extern float xgift;
extern float ygift;

extern int ballscolor;
extern int colorfrt;
extern int colorgift;
extern int colormsj;

// The first ball of the list; null when there is none.
extern ball* ini;

// Every global back to its value at program start.
void reset_state();
