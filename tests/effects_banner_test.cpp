/*
 * Checks the banner effect, in which a text slides in as six horizontal bands, even ones from the
 * right and odd ones from the left, and is later wiped by DispBlack. The main test photographs the
 * finished text, clears it, and then compares each paced frame of Display with a picture rebuilt
 * from that photograph. Other tests cover the rest of the screen, texts too wide to slide, the
 * colour and style left behind, and failed allocations. Drawing happens inside scene(), while most
 * results are examined after it returns.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "game/effects/effects.h"
#include "platform/runtime.h"
#include "tests/harness.h"
#include "tests/stroke_font_files.h"

namespace {

// A hand-made font whose "A" is 29 units wide and 40 rows tall.
std::string crossed_a_font() {
    // The two strokes cross from corner to corner, so each row has a lit pixel and no band is
    // empty.
    return jhf::font({{'A', jhf::glyph(-14, 15, {{{-14, -20}, {14, 19}}, {{-14, 19}, {14, -20}}})}});
}

// One banner with its expected course. The frame count is the distance 639 - x divided by incr,
// rounded up: 420 / 5 gives 84, while 421 / 5 gives 85 and carries the bands past their place.
struct Slide {
    const char* name;
    const char* text;
    int font, size, incr;
    // What the rules give for a 640-column screen and y = 120.
    int x, width, h, frames;
    int first_even, first_odd;  // frames in which the bands first show
    int last_even, last_odd;    // their columns in the last frame
};

class EffectsBanner : public Headless {
protected:
    TempDir fonts;
    void SetUp() override {
        Headless::SetUp();
        fonts.file("gothiceng.jhf", crossed_a_font());
        device::config().stroke_font_dirs = {fonts.path};
    }
};

constexpr int kY = 120;

// Even bands start at column 639 and odd ones equally far to the left of x. With x = 219 and step
// 5 both reach 219 at frame 84; with x = 218 frame 85 leaves them at 214 and 222.
int band_column(const Slide& s, int band, int frame) {
    const int space = 639 - s.x;
    return band % 2 ? s.x - space + frame * s.incr : 639 - frame * s.incr;
}

// The screen `shown` holds each band of the text at its column while wholly
// on the screen, later bands over earlier ones on the rows they share, and
// nothing else.
bool frame_as_expected(const Frame& text, const Slide& s, int frame, const Frame& shown) {
    Frame expect(640 * 480, 0);
    for (int band = 0; band < 6; ++band) {
        const int top = kY + band * s.h, col = band_column(s, band, frame);
        // A band that would cross either side is left out whole, not clipped. A 200-wide even band
        // at step 5 first fits at frame 40, where 439 + 200 is 639.
        if (col < 0 || col + s.width > 639) continue;
        // Both ends are inclusive, so a band covers h + 1 rows and shares its last with the next
        // band. With h = 7 band 0 takes rows 120 to 127 and band 1 starts at 127, which is why the
        // order of drawing matters.
        for (int y = top; y <= top + s.h; ++y)
            for (int x = col; x <= col + s.width; ++x)
                expect[std::size_t(y) * 640 + std::size_t(x)] = std::uint8_t(at(text, s.x + x - col, y));
    }
    return expect == shown;
}

// Where band `band` of the text stands on the screen `shown`, as its leftmost
// lit column's distance from the text's own; false when it is not there.
bool band_shift(const Frame& text, const Slide& s, int band, const Frame& shown, int& shift) {
    // Looks only at rows that belong to one band, leaving out the shared first and last: 121 to
    // 126 for band 0 when h is 7. Otherwise a neighbour's pixels could be taken for this band's.
    auto leftmost = [&](auto pixel) {
        for (int x = 0; x < 640; ++x)
            for (int y = kY + band * s.h + 1; y < kY + (band + 1) * s.h; ++y)
                if (pixel(x, y)) return x;
        return -1;
    };
    const int want = leftmost([&](int x, int y) { return at(text, x, y); });
    const int got = leftmost([&](int x, int y) { return at(shown, x, y); });
    EXPECT_GE(want, 0) << "band " << band << " holds some of the text";
    shift = got - want;
    // When nothing is lit, shift holds no useful distance and only the false result counts.
    return got >= 0;
}

TEST_F(EffectsBanner, BandsSlideInFromBothSidesFrameByFrame) {
    const Slide slides[] = {
        {"worked example, step 5", "ABCDE", DEFAULT_FONT, 5, 5, 219, 200, 7, 84, 40, 41, 219, 219},
        {"worked example, step 2", "ABCDE", DEFAULT_FONT, 5, 2, 219, 200, 7, 210, 100, 101, 219, 219},
        {"width 203 overshoots", "AAAAAAA", GOTHIC_FONT, 4, 5, 218, 203, 7, 85, 41, 41, 214, 222},
        {"8x8 font at size 1", "Tarvune I  -  2026", DEFAULT_FONT, 1, 2, 247, 144, 2, 196, 72, 73, 247, 247},
    };
    for (const Slide& s : slides) {
        SCOPED_TRACE(s.name);
        restart();
        Frame text;
        int frame = 0, wrong_frame = 0, first_even = 0, first_odd = 0, shift_even = 0, shift_odd = 0;
        // Runs during Display below, so text must already hold the reference picture when the
        // first paced frame arrives.
        screen.on_frame([&](bool paced) {
            if (!paced) return;
            ++frame;
            // Frames are numbered from 1, which leaves 0 to mean that none differed.
            if (!wrong_frame && !frame_as_expected(text, s, frame, snapshot())) wrong_frame = frame;
            if (band_shift(text, s, 0, snapshot(), shift_even) && !first_even) first_even = frame;
            if (band_shift(text, s, 1, snapshot(), shift_odd) && !first_odd) first_odd = frame;
        });
        int result = -1;
        scene([&] {
            settextstyle(s.font, HORIZ_DIR, s.size);
            ASSERT_EQ(textwidth(s.text), s.width);
            ASSERT_EQ(textheight(s.text) / 6 + 1, s.h);
            setcolor(WHITE);
            outtextxy(s.x, kY, s.text);
            present();
            text = snapshot();
            // Drawing the text again in black empties the screen, since frame_as_expected allows
            // nothing but the bands.
            setcolor(BLACK);
            outtextxy(s.x, kY, s.text);
            result = Display(s.text, s.font, s.size, WHITE, kY, s.incr);
            EXPECT_EQ(device::live_allocations(), 0u) << "the band images are given back";
        });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(frame, s.frames);
        EXPECT_EQ(wrong_frame, 0) << "the first frame that differs";
        EXPECT_EQ(first_even, s.first_even);
        EXPECT_EQ(first_odd, s.first_odd);
        // The shifts remain from the last frame: -4 and 4 for the overshooting text, 0 for the
        // others.
        EXPECT_EQ(shift_even, s.last_even - s.x);
        EXPECT_EQ(shift_odd, s.last_odd - s.x);
        EXPECT_TRUE(snapshot() == text) << "the text alone, at its centred place";
    }
}

TEST_F(EffectsBanner, LeavesTheRestOfTheScreenAlone) {
    Frame before, after_display;
    scene([&] {
        setcolor(LIGHTCYAN);
        // The frames stand above and below the text as landmarks that neither call may disturb.
        rectangle(0, 36, 639, 110);
        rectangle(0, 300, 639, 464);
        present();
        before = snapshot();
        Display("ABCDE", DEFAULT_FONT, 5, LIGHTRED, kY, 5);
        present();
        after_display = snapshot();
        DispBlack("ABCDE", DEFAULT_FONT, 5, kY);
    });
    int changed = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            // Five 8x8 cells at size 5 make a box 200 wide and 40 high, starting at column 219.
            const bool in_text = x >= 219 && x < 419 && y >= kY && y < kY + 40;
            if (!in_text) changed += at(after_display, x, y) != at(before, x, y);
        }
    EXPECT_EQ(changed, 0);
    int text = 0;
    for (int y = kY; y < kY + 40; ++y)
        for (int x = 219; x < 419; ++x) text += at(after_display, x, y) == LIGHTRED;
    EXPECT_GT(text, 1000);
    EXPECT_TRUE(snapshot() == before) << "DispBlack takes back every pixel of the text";
}

TEST_F(EffectsBanner, TextAsWideAsTheScreenDrawsNothing) {
    // W is 71 units wide and V is 70, so nine W make 639 and swapping the last for V makes 638,
    // one on each side of the limit.
    const std::string wide =
        jhf::font({{'W', jhf::glyph(-35, 36, {{{0, -5}, {0, 5}}})}, {'V', jhf::glyph(-35, 35, {{{0, -5}, {0, 5}}})}});
    const struct {
        const char* name;
        std::string text;
        int font, size, width, result;
    } cases[] = {
        {"80 cells", std::string(80, 'x'), DEFAULT_FONT, 1, 640, 0},
        {"the largest column", "WWWWWWWWW", GOTHIC_FONT, 4, 639, 0},
        {"one column less", "WWWWWWWWV", GOTHIC_FONT, 4, 638, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        fonts.file("gothiceng.jhf", wide);
        int result = -1;
        Frame before;
        scene([&] {
            settextstyle(c.font, HORIZ_DIR, c.size);
            ASSERT_EQ(textwidth(c.text.c_str()), c.width);
            // Sets a different style, so the width measured after Display shows that it chose its
            // own even when it refused to draw.
            settextstyle(DEFAULT_FONT, HORIZ_DIR, 0);
            setcolor(LIGHTCYAN);
            rectangle(0, 36, 639, 464);
            present();
            before = snapshot();
            result = Display(c.text.c_str(), c.font, c.size, WHITE, kY, 5);
            EXPECT_EQ(textwidth(c.text.c_str()), c.width) << "the style is left as Display set it";
        });
        EXPECT_EQ(result, c.result);
        // A refusal must show no paced frame and leave the screen as it was.
        EXPECT_EQ(screen.paced_frames() > 0, c.result == 1);
        EXPECT_EQ(snapshot() == before, c.result == 0);
    }
}

TEST_F(EffectsBanner, ColourAndStyleOnReturn) {
    scene([&] {
        EXPECT_EQ(Display("ABCDE", DEFAULT_FONT, 5, LIGHTRED, kY, 5), 1);
        EXPECT_EQ(textwidth("AB"), 80);
        // A line of a single point reveals the current drawing colour.
        line(0, 400, 0, 400);
        present();
        EXPECT_EQ(px(0, 400), LIGHTRED);
        setcolor(WHITE);
        EXPECT_EQ(DispBlack("ABCDE", DEFAULT_FONT, 2, 300), 0);
        EXPECT_EQ(textwidth("AB"), 32);
        line(1, 400, 1, 400);
        present();
        EXPECT_EQ(px(1, 400), BLACK);
    });
}

// Lets 0 to 6 allocations succeed before one fails; each case must end the same way.
TEST_F(EffectsBanner, NoMemoryForABandEndsTheProgram) {
    for (int successes = 0; successes < 7; ++successes) {
        SCOPED_TRACE(successes);
        restart();
        device::fail_allocations_after(successes);
        auto out = scene([&] { Display("ABCDE", DEFAULT_FONT, 5, WHITE, kY, 5); });
        EXPECT_EQ(out.status, 1);
        EXPECT_FALSE(out.starved);
        EXPECT_FALSE(screen.is_open()) << "the device is closed first";
        EXPECT_EQ(screen.output(), "No hay memoria.  Presione cualquier tecla para salir");
        // No frame was paced, so the failure comes before the slide begins.
        EXPECT_EQ(screen.paced_frames(), 0);
    }
}

}  // namespace
