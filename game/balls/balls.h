// The balls: record, list, motion, wall reflection and contacts.
#pragma once

#include "game/layer.h"

#include "game/extended.h"

struct ball {
    float x, y;          // current centre
    float ang;           // heading, radians counter-clockwise from +x
    float lastx, lasty;  // last drawn centre
    float speed;         // step length, pixels per tick
    float rad;           // radius
    short sw;            // handled in the current tick
    ball* next;
};

void newball(float speed, float radius);
void draw(ball* b);
void erase(ball* b);
void killballs();

void moveball(ball* b);
float getang(float px, float py);
ext mdf(float a, float b);
void l_r(ball* b);
void b_u(ball* b);
void restore(ball* b);
void adv(ball* b);

int knock(ball* b, ball* b1);
ext dist(float x, float y, float x1, float y1);
void point(ball* b, ball* b1, float* bx, float* by, float* b1x, float* b1y);
void change(ball* b, float px, float py);
void moveballs();
