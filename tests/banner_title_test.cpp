#include <cstdint>
#include <vector>

#include "game/flow/flow.h"
#include "tests/harness.h"

namespace {

using Screen = std::vector<std::uint8_t>;

Screen snapshot() { return Screen(device::pixels(), device::pixels() + 640 * 480); }

// Inside the frame's sides, which pict draws only after both animations.
bool rows_equal(const Screen& a, const Screen& b, int top, int bottom) {
    for (int y = top; y <= bottom; ++y)
        for (int x = 1; x < 639; ++x)
            if (a[std::size_t(y) * 640 + std::size_t(x)] != b[std::size_t(y) * 640 + std::size_t(x)]) return false;
    return true;
}

struct Title {
    const char* name;
    std::vector<std::string> font_dirs;
    int font, size, x;  // how and where the title is drawn
    int bottom;         // its last row
    int frames;         // paced frames of both animations
};

class BannerTitle : public Headless {
protected:
    // The screen with the title, the credit line and the frame, as drawn directly.
    Screen drawn(const Title& t, bool with_text) {
        Screen s;
        scene([&] {
            if (with_text) {
                setcolor(WHITE);
                settextstyle(t.font, HORIZ_DIR, t.size);
                outtextxy(t.x, 120, "Tarvune I");
                settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
                outtextxy(247, 350, "Tarvune I  -  2026");
            }
            pict();
            s = snapshot();
        });
        restart();
        return s;
    }
};

TEST_F(BannerTitle, TitleAndCreditSlideInThenVanishAfterAKey) {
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
        const Screen with_text = drawn(t, true), without = drawn(t, false);
        device::config().stroke_font_dirs = t.font_dirs;

        std::vector<Screen> shown;  // unpaced frames: start-up, the key wait, the pause
        std::vector<std::uint64_t> shown_at;
        int paced = 0;
        bool order_kept = true;
        screen.on_frame([&](bool is_paced) {
            if (!is_paced) {
                shown.push_back(snapshot());
                shown_at.push_back(screen.now());
                return;
            }
            const Screen now = snapshot();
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
