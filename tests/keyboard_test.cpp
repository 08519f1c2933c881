// Keys as the game reads them, and a kbhit loop that sleeps only when
// nothing else reached the device since the last empty poll: every entry of
// graphics.h and runtime.h counts.
#include <functional>
#include <vector>

#include "platform/graphics.h"
#include "platform/runtime.h"
#include "tests/harness.h"

namespace {

using Keyboard = Headless;

// An extended key takes two reads and a plain one takes one, so three keystrokes give five codes.
TEST_F(Keyboard, ExtendedKeysReadAsZeroThenTheScanCode) {
    screen.key_at(0, 0, 72);
    screen.key_at(0, 'a');
    screen.key_at(0, 0, 59);  // F1
    std::vector<int> codes;
    scene([&] {
        // Exactly as many reads as there are codes; a sixth would wait for a key that never comes
        // and end the run.
        for (int i = 0; i < 5; ++i) codes.push_back(getch());
    });
    EXPECT_EQ(codes, (std::vector<int>{0, 72, 'a', 0, 59}));
}

TEST_F(Keyboard, TypedCharactersArriveInCodePage437) {
    // The accented letters and the light shade become their code page 437 bytes 0x82, 0xA4 and
    // 0xB0. Characters that are dropped leave no gap: N follows directly.
    screen.type_at(0, U"+y\u00E9\u00F1\u2591\u20AC\u0007N");
    std::vector<int> codes;
    scene([&] {
        // Lets the keys due at 0 arrive first, as the loop stops at the first empty poll.
        delay(1);
        while (kbhit()) codes.push_back(getch());
    });
    // The euro sign and a control character have no printable code.
    EXPECT_EQ(codes, (std::vector<int>{'+', 'y', 0x82, 0xA4, 0xB0, 'N'}));
}

TEST_F(Keyboard, KbhitNeverBlocks) {
    screen.key_at(5000, 'x');
    scene([&] {
        EXPECT_EQ(kbhit(), 0);
        // Counts as other work between two empty polls; without it the next kbhit would sleep
        // until 5000.
        delay(10);
        EXPECT_EQ(kbhit(), 0);
        EXPECT_EQ(screen.now(), 10u) << "a poll after other work costs no time";
        // Takes the clock from 10 to 5010, past the key at 5000.
        delay(5000);
        EXPECT_NE(kbhit(), 0);
        EXPECT_NE(kbhit(), 0) << "polling does not consume the key";
        EXPECT_EQ(getch(), 'x');
    });
}

// In the first loop one poll comes back empty and the next sleeps until 700. In the second loop no
// key is left to wake it, so the run ends inside the loop and scene returns with starved set.
TEST_F(Keyboard, AnIdlePollWaitsForTheNextKey) {
    screen.key_at(700, 'k');
    auto out = scene([&] {
        while (!kbhit()) {}
        EXPECT_EQ(screen.now(), 700u);
        // Takes the key off the queue; otherwise the second loop would end at once.
        getch();
        while (!kbhit()) {}
    });
    EXPECT_TRUE(out.starved) << "a poll no key can satisfy ends the run";
}

// Twenty extended keys fall due together and only fifteen are kept. Each gives two codes, hence
// 30; the other five keystrokes are lost.
TEST_F(Keyboard, TheKeyQueueHoldsFifteenKeystrokes) {
    for (int i = 0; i < 20; ++i) screen.key_at(0, 0, 80);
    int codes = 0;
    scene([&] {
        // All twenty have to be due before the first read, or reading would make room for more.
        delay(1);
        while (kbhit()) {
            getch();
            ++codes;
        }
    });
    EXPECT_EQ(codes, 30);
}

using KeyboardIdle = Headless;

// A device entry to put between two polls, with the name that SCOPED_TRACE reports.
struct Call {
    const char* name;
    std::function<void()> call;
};

// Whether the second poll slept is read off the clock, since its return value alone would not
// tell. After getch the clock stands at 1000 and has to stay there; after delay(1) it stands at 1.
TEST_F(KeyboardIdle, EveryDeviceCallBetweenTwoPollsKeepsTheSecondAwake) {
    // Outlives the test body and needs no capture, unlike poly, which drawpoly's lambda takes by
    // reference.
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
        // Drops the keys and clock of the previous call, which would otherwise shift the times
        // compared below.
        restart();
        screen.key_at(1000, 'a');  // what getch takes
        screen.key_at(5000, 'b');
        scene([&] {
            EXPECT_EQ(kbhit(), 0);
            c.call();
            // Asking the backend for the time is not a device call, so it does not itself keep the
            // next poll awake.
            const auto called = screen.now();
            kbhit();
            EXPECT_EQ(screen.now(), called) << "the second poll slept";
        });
    }
}

// Shows that the polls in the table above would sleep if nothing came between them: here the
// second one does, until the key at 5000.
TEST_F(KeyboardIdle, TwoPollsWithNothingBetweenSleepUntilTheNextKey) {
    screen.key_at(5000, 'b');
    scene([&] {
        EXPECT_EQ(kbhit(), 0);
        EXPECT_NE(kbhit(), 0);
        EXPECT_EQ(screen.now(), 5000u);
    });
}

}  // namespace
