// One play tick's drawing: three balls wiped and redrawn one pixel on, the
// figure wiped and redrawn, and the gift.
#include <benchmark/benchmark.h>

#include "bench/playfield.h"
#include "game/balls/balls.h"
#include "game/figure/figure.h"
#include "game/gift/gift.h"
#include "game/state.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/host.h"

namespace {

// Each pass wipes a ball at its last drawn centre before shifting it, the order the game's tick
// keeps, but runs no motion or contact tests. The balls need not be in the list at ini, since draw
// and erase read just lastx, lasty and rad.
void BM_TickDrawing(benchmark::State& state) {
    headless::Backend screen;
    device::run(screen, [&] {
        open_playfield();
        ball balls[3] = {};
        const float radii[3] = {70, 50, 20};
        for (int i = 0; i < 3; ++i) {
            balls[i].rad = radii[i];
            balls[i].lastx = float(120 + 180 * i);
            balls[i].lasty = 200;
        }
        xfrt = 300;
        yfrt = 380;
        xgift = 500;
        ygift = 60;
        // The sign flips after each pass, so the first ball goes 120, 121, 120 and nothing drifts
        // off the screen however long the run.
        int step = 1;
        for (auto _ : state) {
            for (ball& b : balls) {
                erase(&b);
                b.lastx += float(step);
                draw(&b);
            }
            setcolor(0);
            drawfrt();
            xfrt += float(step);
            setcolor(colorfrt);
            drawfrt();
            // Drawn in colorfrt, the colour still set from the figure.
            drawgift();
            step = -step;
        }
        return 0;
    });
}
BENCHMARK(BM_TickDrawing);

// The circles alone, at the balls' radii.
void BM_Circles(benchmark::State& state) {
    headless::Backend screen;
    device::run(screen, [&] {
        open_playfield();
        // Six circles a pass at the centres BM_TickDrawing starts from, so the two timings show
        // the circles' share of a tick.
        for (auto _ : state) {
            setcolor(15);
            circle(120, 200, 70);
            circle(300, 200, 50);
            circle(480, 200, 20);
            setcolor(0);
            circle(120, 200, 70);
            circle(300, 200, 50);
            circle(480, 200, 20);
        }
        return 0;
    });
}
BENCHMARK(BM_Circles);

}  // namespace
