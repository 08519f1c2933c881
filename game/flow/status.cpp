// The status line. Texts are built in a 100-character buffer; a full block
// (code 219) drawn in colour 0 blanks its whole cell.
#include <cstdio>
#include <cstring>

#include "game/flow/flow.h"
#include "game/state.h"
#include "platform/graphics.h"

void clearfield(int x) {
    char pointstr[100];
    std::strcpy(pointstr, "\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB");
    outtextxy(x, 0, pointstr);
}

void showpoints() {
    char pointstr[100];
    std::snprintf(pointstr, sizeof pointstr, "Points  %d", points);
    outtextxy(0, 0, pointstr);
}

void showpower() {
    char pointstr[100];
    std::snprintf(pointstr, sizeof pointstr, "Power  %d", frtpower);
    outtextxy(MAXX / 2, 0, pointstr);
}
