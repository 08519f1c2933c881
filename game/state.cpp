#include "game/state.h"

int MAXX;
int MAXY;
int points;
int frtpower;
int frtlives;
int stoptime = 60;
float xfrt;
float yfrt;
float speedfrt = 2.5f;
int dirfrt = 1;
float xgift;
float ygift;
int ballscolor = 15;
int colorfrt = 11;
int colorgift = 12;
int colormsj = 15;
ball* ini = nullptr;

void reset_state() {
    MAXX = MAXY = 0;
    points = frtpower = frtlives = 0;
    stoptime = 60;
    xfrt = yfrt = 0;
    speedfrt = 2.5f;
    dirfrt = 1;
    xgift = ygift = 0;
    ballscolor = 15;
    colorfrt = 11;
    colorgift = 12;
    colormsj = 15;
    ini = nullptr;
}
