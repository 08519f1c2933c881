/*
 * Checks where putimage draws and that it overwrites what lies beneath, by copying a patch with
 * getimage and counting the lit pixels of the shown frame.
 */
#include "platform/runtime.h"
#include "tests/harness.h"

namespace {

using Image = Headless;

struct PutCase {
    int x, y;
    bool drawn;
    int rows;  // rows of the 10-row image that land on the screen
};

// The full width has to fit: at x 630 the ten columns end at 639, while at 631 nothing is drawn.
// The bottom edge clips instead: at y 475 five rows remain, 50 pixels.
TEST_F(Image, PutimageOnlyWithinTheScreensColumnsAndBelowItsTop) {
    const PutCase cases[] = {
        {0, 0, true, 10},     {-1, 0, false, 0},   {630, 0, true, 10},  {631, 0, false, 0},   {100, -1, false, 0},
        {100, 470, true, 10}, {100, 475, true, 5}, {100, 479, true, 1}, {100, 480, false, 0},
    };
    for (const auto& c : cases) {
        scene([&] {
            setcolor(WHITE);
            for (int y = 0; y < 10; ++y) line(0, 100 + y, 9, 100 + y);  // a 10x10 white square
            void* image = rt::malloc(imagesize(0, 100, 9, 109));
            getimage(0, 100, 9, 109, image);
            // The source square is erased so that only the copy is counted.
            setcolor(BLACK);
            for (int y = 0; y < 10; ++y) line(0, 100 + y, 9, 100 + y);
            putimage(c.x, c.y, image, COPY_PUT);
            rt::free(image);
        });
        SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y);
        EXPECT_EQ(lit(), c.rows * 10);
        if (c.drawn) {
            EXPECT_EQ(px(c.x, c.y), WHITE);
        }
    }
}

TEST_F(Image, PutimageReplacesThePixelsUnderIt) {
    scene([&] {
        // Taken from an untouched area, so it holds background only; its 20 by 10 pixels cover the
        // rectangle's outline exactly.
        void* blank = rt::malloc(imagesize(0, 100, 19, 109));
        getimage(0, 100, 19, 109, blank);
        setcolor(WHITE);
        rectangle(300, 300, 319, 309);
        putimage(300, 300, blank, COPY_PUT);
        rt::free(blank);
    });
    EXPECT_EQ(lit(), 0);
}

}  // namespace
