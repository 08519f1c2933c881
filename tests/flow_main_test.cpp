#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/flow.h"
#include "platform/runtime.h"
#include "tests/harness.h"

namespace {

class FlowMain : public Headless {
protected:
    // Lives end in their first tick (the power runs out); each is started
    // and its end-of-life message closed by keys typed well apart from
    // `from` on. Returns the time after them.
    std::uint64_t lives(std::uint64_t from, int n) {
        screen.on_frame([](bool) { frtpower = 0; });
        for (int i = 0; i < n; ++i, from += 2000) {
            screen.key_at(from, 'x');
            screen.key_at(from + 1000, ' ');
        }
        return from;
    }
};

struct PromptCase {
    const char* name;
    std::vector<Key> keys;  // typed at the prompt
    bool ends;              // with status 0; otherwise the prompt still waits
};

TEST_F(FlowMain, PromptAcceptsOnlyYOrNInEitherCase) {
    const PromptCase cases[] = {
        {"n", {{'n', 0}}, true},
        {"N", {{'N', 0}}, true},
        {"ignored keys, then N", {{'x', 0}, {27, 0}, {13, 0}, {' ', 0}, {'N', 0}}, true},
        {"only ignored keys", {{'x', 0}, {27, 0}, {0, 72}}, false},
        {"extended key whose second code is n", {{0, 110}}, true},
        {"extended key whose second code is N", {{0, 78}}, true},
        {"y plays on", {{'y', 0}}, false},
        {"extended key whose second code is Y plays on", {{0, 89}}, false},
    };
    for (const auto& c : cases) {
        restart();
        screen.key_at(0, ' ');  // leaves the title
        const std::uint64_t prompt = lives(1000, 3);
        type(prompt, c.keys);
        auto out = run(tarvune::main);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(out.starved, !c.ends);
        if (c.ends) {
            EXPECT_EQ(out.status, 0);
        }
        EXPECT_EQ(screen.keys_left(), 0u);
    }
}

TEST_F(FlowMain, PromptIsCentredInThePlayfieldAndStaysAfterN) {
    screen.key_at(0, ' ');
    screen.key_at(lives(1000, 3), 'N');
    auto out = run(tarvune::main);
    EXPECT_EQ(out.status, 0);
    EXPECT_FALSE(screen.is_open());
    // "Play again(Y/N)?" from (255, 232): 16 cells of 8 pixels, inside the frame.
    EXPECT_GT(count(WHITE, 255, 232, 255 + 127, 239), 100);
    EXPECT_EQ(count(WHITE, 1, 225, 254, 250), 0);
    EXPECT_EQ(count(WHITE, 383, 225, 638, 250), 0);
}

TEST_F(FlowMain, YErasesThePromptBeforeTheNextGame) {
    screen.key_at(0, ' ');
    const std::uint64_t prompt = lives(1000, 3);
    screen.key_at(prompt, 'Y');
    screen.key_at(prompt + 1000, 'k');              // answers the message
    device::fail_allocations_after(2 * 7 + 3 * 3);  // title bands, three lives; the next game stops at its first ball
    auto out = run(tarvune::main);
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(screen.output(), "Memory overflow. Press a key.");
    EXPECT_EQ(count(WHITE, 1, 225, 638, 250), 0) << "no prompt and no ball left on the playfield's middle rows";
}

TEST_F(FlowMain, AnExtendedKeyAtTheTitleLeavesItsSecondCodeForTheFirstLife) {
    screen.key_at(0, 0, 80);  // down arrow: the title takes its 0
    screen.on_frame([](bool) { frtpower = 0; });
    auto out = run(tarvune::main);
    EXPECT_TRUE(out.starved) << "waits for the space bar";
    EXPECT_EQ(screen.keys_left(), 0u);
    EXPECT_EQ(dirfrt, 1) << "80 read as an ordinary code does not steer";
    EXPECT_GT(count(WHITE, 275, 26, 275 + 17 * 8 - 1, 33), 50) << "the life started and ended without another key";
}

TEST_F(FlowMain, FailedStartPrintsBothMessagesAndEndsWithStatusOne) {
    screen.set_no_display("no display found");
    auto out = run(tarvune::main);
    EXPECT_EQ(out.status, 1);
    EXPECT_FALSE(out.starved) << "with no terminal the key wait ends at once";
    EXPECT_EQ(screen.output(),
              "\nError en la funci\xC3\xB3n gr\xC3\xA1"
              "fica : no display found\npulse una tecla para terminar");
    EXPECT_FALSE(device::no_bitmap_font());
}

TEST_F(FlowMain, MissingFontFailsTheStartNamingTheFile) {
    device::config().bitmap_fonts = {"/nonexistent/fonts/Uni2-VGA8.psf.gz"};
    auto out = run(tarvune::main);
    EXPECT_EQ(out.status, 1);
    EXPECT_NE(screen.output().find("/nonexistent/fonts/Uni2-VGA8.psf.gz"), std::string::npos) << screen.output();
    EXPECT_FALSE(screen.is_open());
    EXPECT_TRUE(device::no_bitmap_font()) << "so that the program can name the package to install";
}

TEST_F(FlowMain, GamesKeepTheTickDelayAndDirection) {
    screen.key_at(0, ' ');
    const std::uint64_t again = lives(1000, 3);
    screen.key_at(again, 'y');
    screen.key_at(lives(again + 1000, 3), 'n');
    auto out = run([] {
        stoptime = 17;
        dirfrt = 3;
        return tarvune::main();
    });
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(stoptime, 17);
    EXPECT_EQ(dirfrt, 3);
    EXPECT_EQ(points, 0);
    EXPECT_EQ(frtlives, -1);
    EXPECT_EQ(MAXX, 639);
    EXPECT_EQ(MAXY, 464);
}

// Inside the frame's sides, which pict draws only after both animations.
bool rows_equal(const Frame& a, const Frame& b, int top, int bottom) {
    for (int y = top; y <= bottom; ++y)
        for (int x = 1; x < 639; ++x)
            if (at(a, x, y) != at(b, x, y)) return false;
    return true;
}

struct Title {
    const char* name;
    std::vector<std::string> font_dirs;
    int font, size, x;  // how and where the title is drawn
    int bottom;         // its last row
    int frames;         // paced frames of both animations
};

class FlowMainTitle : public Headless {
protected:
    // The screen with the title, the credit line and the frame, as drawn directly.
    Frame drawn(const Title& t, bool with_text) {
        scene([&] {
            if (with_text) {
                setcolor(WHITE);
                settextstyle(t.font, HORIZ_DIR, t.size);
                outtextxy(t.x, 120, "Tarvune I");
                settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
                outtextxy(247, 350, "Tarvune I  -  2026");
            }
            pict();
        });
        Frame s = snapshot();
        restart();
        return s;
    }
};

TEST_F(FlowMainTitle, TitleAndCreditSlideInThenVanishAfterAKey) {
    const Title titles[] = {
        // 394 pixels wide at (122, 120); 104 frames at step 5, then 196 for the credit.
        {"gothic font", {"/usr/share/hershey-fonts"}, GOTHIC_FONT, 8, 122, 200, 104 + 196},
        // Without the font: nine 8x8 cells at (283, 120); 72 frames.
        {"no gothic font", {}, DEFAULT_FONT, 1, 283, 127, 72 + 196},
    };
    for (const Title& t : titles) {
        SCOPED_TRACE(t.name);
        restart();
        device::config().stroke_font_dirs = t.font_dirs;
        const Frame with_text = drawn(t, true), without = drawn(t, false);
        device::config().stroke_font_dirs = t.font_dirs;

        std::vector<Frame> shown;  // unpaced frames: start-up, the key wait, the pause
        std::vector<std::uint64_t> shown_at;
        int paced = 0;
        bool order_kept = true;
        screen.on_frame([&](bool is_paced) {
            if (!is_paced) {
                shown.push_back(snapshot());
                shown_at.push_back(screen.now());
                return;
            }
            const Frame now = snapshot();
            ++paced;
            if (paced <= t.frames - 196)
                order_kept &= rows_equal(now, without, 350, 360);  // the credit waits for the title
            else
                order_kept &= rows_equal(now, with_text, 120, t.bottom);  // the title stands meanwhile
        });
        screen.key_at(1000, ' ');
        screen.quit_at(1200);
        auto out = run(tarvune::main);

        EXPECT_EQ(out.status, 0);
        EXPECT_EQ(paced, t.frames);
        EXPECT_TRUE(order_kept);
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown_at[1], 0u);
        EXPECT_TRUE(shown[1] == with_text) << "title, credit line and frame wait for the key";
        EXPECT_EQ(shown_at[2], 1000u);
        EXPECT_TRUE(shown[2] == without) << "both lines wiped after the key";
        EXPECT_EQ(screen.now(), 1500u) << "then a pause of 500 ms";
    }
}

}  // namespace
