// The drawing operations the game calls, under their classic names.
#pragma once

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

void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
int graphresult();
const char* grapherrormsg(int errorcode);
void closegraph();

int getmaxx();
int getmaxy();
void setcolor(int color);

void line(int x1, int y1, int x2, int y2);
void rectangle(int left, int top, int right, int bottom);
void circle(int x, int y, int radius);
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius);
void drawpoly(int numpoints, const int* polypoints);

void settextstyle(int font, int direction, int charsize);
void outtextxy(int x, int y, const char* textstring);
int textwidth(const char* textstring);
int textheight(const char* textstring);

unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* bitmap);
void putimage(int left, int top, const void* bitmap, int op);
