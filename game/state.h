// The game state that the subsystems share.
#pragma once

#include "game/layer.h"

struct ball;

// Playfield bounds: the frame runs from (MINX, MINY) to (MAXX, MAXY).
inline constexpr int MINX = 0;
inline constexpr int MINY = 36;

// Every global of the game with its value at program start.
struct GameState {
    int MAXX = 0;
    int MAXY = 0;

    int points = 0;     // score of the current game
    int frtpower = 0;   // power of the current life
    int frtlives = 0;   // lives still to come after the current one
    int stoptime = 60;  // delay at the head of every tick, milliseconds

    // The figure: top-left corner of its box, step length, direction
    // (1 right, 2 down, 3 left, 4 up).
    float xfrt = 0;
    float yfrt = 0;
    float speedfrt = 2.5f;
    int dirfrt = 1;

    // The gift: top-left corner of its box.
    float xgift = 0;
    float ygift = 0;

    int ballscolor = 15;
    int colorfrt = 11;
    int colorgift = 12;
    int colormsj = 15;

    // The first ball of the list; null when there is none.
    ball* ini = nullptr;
};

extern GameState game_state;

// The game's own names for them.
inline int& MAXX = game_state.MAXX;
inline int& MAXY = game_state.MAXY;
inline int& points = game_state.points;
inline int& frtpower = game_state.frtpower;
inline int& frtlives = game_state.frtlives;
inline int& stoptime = game_state.stoptime;
inline float& xfrt = game_state.xfrt;
inline float& yfrt = game_state.yfrt;
inline float& speedfrt = game_state.speedfrt;
inline int& dirfrt = game_state.dirfrt;
inline float& xgift = game_state.xgift;
inline float& ygift = game_state.ygift;
inline int& ballscolor = game_state.ballscolor;
inline int& colorfrt = game_state.colorfrt;
inline int& colorgift = game_state.colorgift;
inline int& colormsj = game_state.colormsj;
inline ball*& ini = game_state.ini;

// Every global back to its value at program start.
inline void reset_state() { game_state = GameState{}; }
