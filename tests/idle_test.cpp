// A kbhit loop sleeps only when nothing else reached the device since the
// last empty poll: every entry of graphics.h and runtime.h counts.
#include <functional>
#include <vector>

#include "platform/graphics.h"
#include "platform/runtime.h"
#include "tests/harness.h"

namespace {

using Idle = Headless;

// One device entry under test; the name only labels a failure.
struct Call {
    const char* name;
    std::function<void()> call;
};

// The first poll comes back empty, so a second one straight after it would sleep until the next
// key. The call in between has to prevent that, which shows as a clock that stands still across
// the second poll. For setcolor the clock stays at 0, where a sleep would move it to 1000.
TEST_F(Idle, EveryDeviceCallBetweenTwoPollsKeepsTheSecondAwake) {
    // Static, so that the lambdas for getimage and putimage can use it without a capture.
    static std::vector<unsigned char> image(imagesize(0, 0, 3, 3));
    const int poly[] = {1, 1, 5, 5, 9, 1};
    const Call calls[] = {
        {"initgraph",
         [] {
             int driver = DETECT, mode;
             initgraph(&driver, &mode, "");
         }},
        {"graphresult", [] { graphresult(); }},
        {"grapherrormsg", [] { grapherrormsg(grOk); }},
        {"getmaxx", [] { getmaxx(); }},
        {"getmaxy", [] { getmaxy(); }},
        {"setcolor", [] { setcolor(WHITE); }},
        {"line", [] { line(1, 1, 5, 5); }},
        {"rectangle", [] { rectangle(1, 1, 5, 5); }},
        {"circle", [] { circle(50, 50, 5); }},
        {"ellipse", [] { ellipse(50, 50, 0, 90, 5, 3); }},
        {"drawpoly", [&] { drawpoly(3, poly); }},
        {"settextstyle", [] { settextstyle(DEFAULT_FONT, HORIZ_DIR, 1); }},
        {"outtextxy", [] { outtextxy(10, 10, "A"); }},
        {"textwidth", [] { textwidth("A"); }},
        {"textheight", [] { textheight("A"); }},
        {"imagesize", [] { imagesize(0, 0, 3, 3); }},
        {"getimage", [] { getimage(0, 0, 3, 3, image.data()); }},
        {"putimage", [] { putimage(0, 0, image.data(), COPY_PUT); }},
        {"getch", [] { getch(); }},
        {"delay", [] { delay(1); }},
        {"sound", [] { sound(200); }},
        {"nosound", [] { nosound(); }},
        {"toupper", [] { rt::toupper('a'); }},
        {"time", [] { rt::time(nullptr); }},
        {"srand", [] { rt::srand(1); }},
        {"rand", [] { rt::rand(); }},
        {"malloc and free", [] { rt::free(rt::malloc(4)); }},
        {"printf", [] { rt::printf("x"); }},
        {"closegraph", [] { closegraph(); }},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.name);
        // Each call starts with the clock at 0 and only its own two keys scripted.
        restart();
        screen.key_at(1000, 'a');  // what getch takes
        // Still to come after getch has taken the first key at 1000, so a wrongly sleeping poll
        // would jump to 5000 and be noticed.
        screen.key_at(5000, 'b');
        scene([&] {
            EXPECT_EQ(kbhit(), 0);
            c.call();
            // Taken after the call, because delay and getch move the clock themselves.
            const auto called = screen.now();
            kbhit();
            EXPECT_EQ(screen.now(), called) << "the second poll slept";
        });
    }
}

// The counterpart: with no device call in between, the second poll sleeps from 0 to 5000 and
// returns with the key waiting.
TEST_F(Idle, TwoPollsWithNothingBetweenSleepUntilTheNextKey) {
    screen.key_at(5000, 'b');
    scene([&] {
        EXPECT_EQ(kbhit(), 0);
        EXPECT_NE(kbhit(), 0);
        EXPECT_EQ(screen.now(), 5000u);
    });
}

}  // namespace
