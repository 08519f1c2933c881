#include <cstdint>
#include <string>
#include <vector>

#include "game/balls/balls.h"
#include "game/effects/effects.h"
#include "game/figure/figure.h"
#include "game/flow/flow.h"
#include "platform/runtime.h"
#include "tests/harness.h"

namespace {

// A frame that showed the figure at a new place.
struct Step {
    std::uint64_t now;
    float x, y;
};

class FlowRunballs : public Headless {
protected:
    std::vector<std::uint64_t> frames;  // when each frame was shown
    std::vector<Step> steps;            // the first is the placement

    void SetUp() override {
        Headless::SetUp();
        screen.on_frame([this](bool) { record(); });
    }
    void record() {
        frames.push_back(screen.now());
        if (frames.size() > 1 && (steps.empty() || steps.back().x != xfrt || steps.back().y != yfrt))
            steps.push_back({screen.now(), xfrt, yfrt});
    }
    // Power runs out on the first frame, so the life ends after one tick.
    void end_lives_at_once() {
        screen.on_frame([this](bool) {
            record();
            frtpower = 0;
        });
    }
    void again() {
        restart();
        frames.clear();
        steps.clear();
    }
};

struct FirstKeyCase {
    const char* name;
    Key key;
    float dx, dy;  // of the first step
    int stoptime;
};

// Nothing moves while the life waits; the key that ends the wait is acted
// on before the first tick.
TEST_F(FlowRunballs, NothingMovesBeforeTheFirstKeyWhichIsActedOn) {
    const FirstKeyCase cases[] = {
        {"any key: the last direction", {'x', 0}, 2.5f, 0, 60},
        {"up", {0, 72}, 0, -2.5f, 60},
        {"down", {0, 80}, 0, 2.5f, 60},
        {"left", {0, 75}, -2.5f, 0, 60},
        {"+", {'+', 0}, 2.5f, 0, 59},
        {"-", {'-', 0}, 2.5f, 0, 61},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        again();
        type(5000, {c.key});
        type(5000 + 2 * std::uint64_t(c.stoptime), {{27, 0}});  // read by the second tick
        auto out = scene(runballs);
        EXPECT_EQ(out.status, 0);
        EXPECT_FALSE(out.starved);
        for (std::uint64_t t : frames) EXPECT_TRUE(t == 0 || t >= 5000) << "a frame at " << t;
        ASSERT_EQ(steps.size(), 2u) << "the placement and the first step";
        EXPECT_EQ(steps[0].now, 0u);
        EXPECT_EQ(steps[1].now, 5000u + std::uint64_t(c.stoptime));
        EXPECT_EQ(steps[1].x - steps[0].x, c.dx);
        EXPECT_EQ(steps[1].y - steps[0].y, c.dy);
        EXPECT_EQ(stoptime, c.stoptime);
    }
}

TEST_F(FlowRunballs, EscapeAsTheFirstKeyEndsTheProgramBeforeAnyTick) {
    type(5000, {{27, 0}});
    auto out = scene(runballs);
    EXPECT_EQ(out.status, 0);
    EXPECT_FALSE(out.starved);
    EXPECT_FALSE(screen.is_open());
    EXPECT_EQ(screen.now(), 5000u);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{0, 0})) << "start-up and the life's set-up only";
}

// Ticks follow each other stoptime ms apart, one key handled in each.
TEST_F(FlowRunballs, TicksAreStoptimeApart) {
    for (int s : {0, 60, 256}) {
        SCOPED_TRACE(s);
        again();
        type(1000, {{' ', 0}, {'a', 0}, {'b', 0}, {'c', 0}, {'d', 0}, {27, 0}});
        auto out = scene([s] {
            stoptime = s;
            runballs();
        });
        EXPECT_EQ(out.status, 0);
        ASSERT_EQ(steps.size(), 5u) << "the placement, then four steps";
        for (std::size_t i = 1; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i].now, 1000u + i * std::uint64_t(s));
            EXPECT_EQ(steps[i].x - steps[i - 1].x, 2.5f);
        }
        EXPECT_EQ(screen.now(), 1000u + 5 * std::uint64_t(s)) << "ESC in the fifth tick";
    }
}

struct SpaceCase {
    const char* name;
    Key space;
};

// The end-of-life message waits for the space bar; keys before it are
// thrown away, keys after it stay queued for the next life.
TEST_F(FlowRunballs, EndOfLifeMessageWaitsForTheSpaceBar) {
    const SpaceCase cases[] = {{"space bar", {' ', 0}}, {"extended key whose second code is 32", {0, 32}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        again();
        end_lives_at_once();
        type(0, {{'x', 0}});
        type(1000, {{'a', 0}, {27, 0}, {0, 72}, {'+', 0}, c.space, {'-', 0}, {'q', 0}});
        Frame shown;
        int dir = 0, next = 0, later = 0;
        auto out = scene([&] {
            screen.on_frame([&](bool) {
                if (screen.now() == 60) shown = snapshot();
                frtpower = 0;
            });
            runballs();
            dir = dirfrt;
            next = getch();
            later = getch();
        });
        EXPECT_FALSE(out.starved);
        EXPECT_EQ(dir, 1) << "the arrow before the space was thrown away";
        EXPECT_EQ(stoptime, 60);
        EXPECT_EQ(next, '-');
        EXPECT_EQ(later, 'q');
        EXPECT_EQ(count(BLACK, 0, 8, 639, 479), 640 * 472) << "message, balls, figure and gift erased";
        ASSERT_FALSE(shown.empty()) << "the message is shown after the last tick";
        restart();
        scene([&] {
            setcolor(WHITE);
            outtextxy(275, 26, "Press Space bar !");
        });
        const Frame words = snapshot();
        for (int y = 8; y < 36; ++y)
            for (int x = 0; x < 640; ++x)
                ASSERT_EQ(shown[std::size_t(y) * 640 + std::size_t(x)], words[std::size_t(y) * 640 + std::size_t(x)])
                    << x << "," << y;
    }
}

// When power runs out the life ends in that tick: the figure does not step.
TEST_F(FlowRunballs, NoStepInTheTickThatEndsTheLife) {
    end_lives_at_once();
    type(0, {{'x', 0}});
    type(1000, {{' ', 0}});
    float x = 0;
    scene([&] {
        runballs();
        x = xfrt;
    });
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(x, steps[0].x);
    EXPECT_EQ(screen.now(), 1000u);
}

// A game's three lives show 2, 1 and 0 figures in the lives row.
TEST_F(FlowRunballs, TheLivesRowCountsDownThroughAGame) {
    std::vector<int> shown;
    screen.on_frame([&](bool) {
        const int lit_places = (count(LIGHTCYAN, 599, 0, 618, 34) > 0) + (count(LIGHTCYAN, 574, 0, 593, 34) > 0) +
                               (count(LIGHTCYAN, 549, 0, 568, 34) > 0);
        if (shown.empty() || shown.back() != lit_places) shown.push_back(lit_places);
        frtpower = 0;
    });
    for (std::uint64_t life = 0; life < 3; ++life) {
        type(20000 * life + 10000, {{'x', 0}});  // starts the life
        type(20000 * life + 20000, {{' ', 0}});  // ends its message
    }
    auto out = scene(play);
    EXPECT_FALSE(out.starved);
    EXPECT_EQ(shown, (std::vector<int>{0, 2, 1, 0}));
    EXPECT_EQ(frtlives, -1);
}

struct Spawned {
    float rad, speed;
};

// Balls first, then the figure clear of them, then the gift clear of both:
// over many seconds of the clock no life starts with a contact.
TEST_F(FlowRunballs, SetUpPlacesTheFigureAfterTheBallsAndTheGiftLast) {
    for (int second = 0; second < 200; ++second) {
        SCOPED_TRACE(second);
        again();
        screen.set_start_seconds(1000000 + second);
        std::vector<Spawned> list;
        ball* on_figure = nullptr;
        ball* on_gift = nullptr;
        int lit_gift = 0;
        screen.on_frame([&](bool) {
            if (frames.size() == 1) {  // the life's set-up, shown while it waits
                for (ball* b = ini; b; b = b->next) list.push_back({b->rad, b->speed});
                on_figure = knockfrt();
                on_gift = knockgift();
                lit_gift = count(LIGHTRED);
            }
            frames.push_back(screen.now());
        });
        type(0, {{27, 0}});
        scene(runballs);
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0].rad, 20.0f);
        EXPECT_EQ(list[0].speed, 1.5f);
        EXPECT_EQ(list[1].rad, 50.0f);
        EXPECT_EQ(list[1].speed, 2.0f);
        EXPECT_EQ(list[2].rad, 70.0f);
        EXPECT_EQ(list[2].speed, 2.0f);
        EXPECT_EQ(frtpower, 5);
        EXPECT_EQ(on_figure, nullptr);
        EXPECT_EQ(on_gift, nullptr) << "neither a ball nor the figure on the gift";
        EXPECT_GT(lit_gift, 0);
    }
}

// A ball on the figure ends the life in that tick: the face shows on the
// ball until the space bar, no key is read and the figure does not step.
TEST_F(FlowRunballs, ABallOnTheFigureEndsTheLifeWithTheFace) {
    Frame shown;
    ball hit{};
    float placed_x = 0, placed_y = 0;
    screen.on_frame([&](bool) {
        frames.push_back(screen.now());
        if (frames.size() == 2) {
            // Set-up done: move the figure onto the small ball's centre.
            setcolor(BLACK);
            drawfrt();
            xfrt = placed_x = float(int(ini->x));
            yfrt = placed_y = float(int(ini->y));
            setcolor(colorfrt);
            drawfrt();
        }
        if (screen.now() == 60) {  // the message waits for the space bar
            shown = snapshot();
            hit = *ini;
        }
    });
    type(0, {{'x', 0}, {'+', 0}, {0, 72}});
    type(1000, {{' ', 0}});
    float x = 0, y = 0;
    int dir = 0;
    auto out = scene([&] {
        runballs();
        x = xfrt, y = yfrt, dir = dirfrt;
    });
    EXPECT_FALSE(out.starved);
    EXPECT_EQ(stoptime, 60) << "the keys after the first were thrown away at the message";
    EXPECT_EQ(dir, 1);
    EXPECT_EQ(x, placed_x);
    EXPECT_EQ(y, placed_y);
    EXPECT_EQ(frtpower, 5);
    EXPECT_EQ(count(BLACK, 0, 8, 639, 479), 640 * 472) << "face, balls, figure and gift erased";
    EXPECT_EQ(ini, nullptr);

    ASSERT_FALSE(shown.empty());
    again();
    scene([&] {
        Balls balls{standing(hit.x, hit.y, hit.rad)};
        setcolor(WHITE);
        laugh(balls[0]);
    });
    const Frame face = snapshot();
    int face_pixels = 0;
    for (std::size_t i = 0; i < face.size(); ++i)
        if (face[i] == WHITE) {
            ++face_pixels;
            EXPECT_EQ(shown[i], WHITE) << "face pixel " << i % 640 << "," << i / 640;
        }
    EXPECT_GT(face_pixels, 20);
}

}  // namespace
