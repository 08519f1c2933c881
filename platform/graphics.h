// The drawing operations the game calls, under their classic names. One
// screen of 640x480 pixels, 16 colours; x grows right, y grows down, (0, 0)
// is the top-left pixel. Drawing is clipped to the screen, and drawing the
// same call again in colour 0 (BLACK) clears exactly the pixels it set.
#pragma once

#include "platform/api_layer.h"

enum { DETECT = 0 };
enum { COPY_PUT = 0 };
enum { HORIZ_DIR = 0 };
enum { DEFAULT_FONT = 0, GOTHIC_FONT = 4 };
enum {
    BLACK,
    BLUE,
    GREEN,
    CYAN,
    RED,
    MAGENTA,
    BROWN,
    LIGHTGRAY,
    DARKGRAY,
    LIGHTBLUE,
    LIGHTGREEN,
    LIGHTCYAN,
    LIGHTRED,
    LIGHTMAGENTA,
    YELLOW,
    WHITE
};
enum { grOk = 0, grNoInitGraph = -1, grNotDetected = -2, grFileNotFound = -3 };

// Opens the screen with *graphdriver DETECT (the only mode there is), loads the
// fonts from `pathtodriver` ("" is the current directory) and then the
// system's folders, and clears the screen to black with colour WHITE and
// font 0 at size 1. On failure the screen stays closed and graphresult tells
// why; opening an open screen does nothing.
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
// The result of the last initgraph (grOk or a negative code), once: reading it
// resets it to grOk.
int graphresult();
// A message for a graphresult code, naming the reason of a failed start.
const char* grapherrormsg(int errorcode);
// Closes the screen; the framebuffer keeps its pixels. Nothing if not open.
void closegraph();

// The largest x of the screen: 639.
int getmaxx();
// The largest y of the screen: 479.
int getmaxy();
// The colour of every later line, outline and text: 0 to 15 (higher bits ignored).
void setcolor(int color);

// A one-pixel line including both ends, in the current colour.
void line(int x1, int y1, int x2, int y2);
// The outline of the box from (left, top) to (right, bottom), corners included.
void rectangle(int left, int top, int right, int bottom);
// The outline of a circle of `radius` pixels about (x, y), closed and
// symmetric; radius 0 is the single pixel at the centre.
void circle(int x, int y, int radius);
// The arc of an ellipse about (x, y) from `stangle` to `endangle` degrees,
// counter-clockwise as seen on the screen from 0 at the right; 0 to 360 is
// the whole outline. A zero radius draws the straight line across.
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius);
// Lines joining `numpoints` points given as x, y pairs, first to last, in order.
void drawpoly(int numpoints, const int* polypoints);

// The font (DEFAULT_FONT, the 8x8 code page 437 font, or GOTHIC_FONT, the
// stroked font) and its size 1 to 10 for later text (font 0 takes 0 as 1).
// Only horizontal text exists. GOTHIC_FONT without its file draws in font 0
// at size 1.
void settextstyle(int font, int direction, int charsize);
// Draws code page 437 text with its top-left corner at (x, y) in the current
// colour; only the strokes are drawn, the background stays.
void outtextxy(int x, int y, const char* textstring);
// The width in pixels that outtextxy gives `textstring` in the current style.
int textwidth(const char* textstring);
// The height in pixels of a line of text in the current style, whatever the text.
int textheight(const char* textstring);

// The bytes getimage needs for the box from (left, top) to (right, bottom).
unsigned imagesize(int left, int top, int right, int bottom);
// Copies the box into `bitmap` (imagesize bytes): its width and height, then
// one colour index per pixel, row by row; pixels off the screen read as 0.
void getimage(int left, int top, int right, int bottom, void* bitmap);
// Puts a getimage image back with its top-left corner at (left, top); op is
// COPY_PUT. Nothing is drawn unless the image fits the screen's columns and
// starts on or below its top row; rows past the bottom are cut off.
void putimage(int left, int top, const void* bitmap, int op);
