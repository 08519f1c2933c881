// The sliding title banner: the text is cut into six bands that slide in
// from both sides of the screen, even bands from the right and odd bands
// from the left, and meet at its centred place. A seventh band, taken from
// below the text, is the blank that wipes a band at its old place.
#include "game/effects/effects.h"
#include "platform/graphics.h"
#include "platform/runtime.h"

namespace {

constexpr int kBands = 7;
constexpr int kBlank = 6;  // the last band holds only background
constexpr int kMoving = 6;

[[noreturn]] void nomemory() {
    closegraph();
    rt::printf("No hay memoria.  Presione cualquier tecla para salir");
    getch();
    rt::exit(1);
}

// Centred on the largest column, not on the screen width.
int centred(int SizeX) { return (getmaxx() - SizeX) / 2; }

struct Banner {
    void* BitMap[kBands];
    int y, h;
    int CurrentX1, CurrentX2;

    int column(int i) const { return i % 2 ? CurrentX1 : CurrentX2; }
    void put(int i, const void* image) const { putimage(column(i), y + i * h, image, COPY_PUT); }
    void blank_bands() const {
        for (int i = 0; i < kMoving; ++i) put(i, BitMap[kBlank]);
    }
    void show_bands() const {
        for (int i = 0; i < kMoving; ++i) put(i, BitMap[i]);
    }
};

}  // namespace

int Display(const char* Str, int Text, int Siz, int Color, int y, int Incr) {
    settextstyle(Text, HORIZ_DIR, Siz);
    const int SizeX = textwidth(Str);
    const int SizeY = textheight(Str);
    Banner b{{}, y, SizeY / 6 + 1, 0, 0};
    if (getmaxx() <= SizeX) return 0;
    const int x = centred(SizeX);
    setcolor(Color);
    outtextxy(x, y, Str);

    for (int i = 0; i < kBands; ++i) {
        const int top = y + i * b.h, bottom = y + (i + 1) * b.h;
        b.BitMap[i] = rt::malloc(imagesize(x, top, x + SizeX, bottom));
        if (!b.BitMap[i]) nomemory();
        getimage(x, top, x + SizeX, bottom, b.BitMap[i]);
    }
    setcolor(BLACK);
    outtextxy(x, y, Str);

    const int Space = getmaxx() - x;
    b.CurrentX1 = x - Space;
    b.CurrentX2 = x + Space;
    while (x < b.CurrentX2) {
        b.blank_bands();
        b.CurrentX2 -= Incr;
        b.CurrentX1 += Incr;
        b.show_bands();
    }
    b.blank_bands();

    setcolor(Color);
    outtextxy(x, y, Str);
    for (void* image : b.BitMap) rt::free(image);
    return 1;
}

int DispBlack(const char* Str, int Text, int Size, int y) {
    settextstyle(Text, HORIZ_DIR, Size);
    const int x = centred(textwidth(Str));
    setcolor(BLACK);
    outtextxy(x, y, Str);
    return 0;
}
