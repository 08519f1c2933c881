#include "tests/pilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/balls/balls.h"
#include "game/flow/flow.h"
#include "game/state.h"
#include "platform/graphics.h"
#include "platform/host.h"

namespace {

constexpr int kMostTicks = 100000;
constexpr int kAhead = 12;
constexpr double kMargin = 6;
constexpr unsigned char kArrows[5] = {0, 77, 80, 75, 72};  // right, down, left, up

// Sideways while the columns are `across` or more apart, then up or down
// while the rows are `down` or more apart; 0 once there.
int toward(float x, float y, float across, float down) {
    if (std::abs(x - xfrt) >= std::max(across, 1.0f)) return x > xfrt ? 1 : 3;
    if (std::abs(y - yfrt) >= std::max(down, 1.0f)) return y > yfrt ? 2 : 4;
    return 0;
}

// A position mirrored back between two walls.
double fold(double v, double lo, double hi) {
    if (v < lo) return 2 * lo - v;
    if (v > hi) return 2 * hi - v;
    return v;
}

// The least room between the figure box and a ball's outline (and the
// gift, if `gift`) over the next ticks, the figure heading `dir` and the
// balls flying straight on.
double room(int dir, bool gift) {
    const double dx[5] = {0, 2.5, 0, -2.5, 0}, dy[5] = {0, 0, 2.5, 0, -2.5};
    double least = 1e9, x = xfrt, y = yfrt;
    for (int t = 1; t <= kAhead; ++t) {
        x = std::clamp(x + dx[dir], double(MINX + 2), double(MAXX - 22));
        y = std::clamp(y + dy[dir], double(MINY + 2), double(MAXY - 37));
        for (const ball* b = ini; b; b = b->next) {
            const double bx = fold(b->x + t * std::cos(b->ang) * b->speed, MINX + b->rad, MAXX - b->rad);
            const double by = fold(b->y - t * std::sin(b->ang) * b->speed, MINY + b->rad, MAXY - b->rad);
            const double ex = std::max({x - bx, 0.0, bx - (x + 19)});
            const double ey = std::max({y - by, 0.0, by - (y + 34)});
            least = std::min(least, std::hypot(ex, ey) - b->rad);
        }
        if (gift) least = std::min(least, std::max(std::abs(x - xgift) - 20, std::abs(y - ygift) - 35));
    }
    return least;
}

// The direction to steer for `a`; 0 to hold the current one.
int steer(Aim a) {
    if (a == Aim::ball) return toward(ini->x - 10, ini->y - 17, 0, 0);
    if (a == Aim::gift)
        for (int dir : {toward(xgift, ygift, 20, 0), toward(xgift, ygift, 0, 35)})
            if (dir && room(dir, false) > kMargin) return dir;
    int best = dirfrt;
    for (int dir = 1; dir <= 4; ++dir)
        if (room(dir, a == Aim::clear) > room(best, a == Aim::clear)) best = dir;
    return best;
}

}  // namespace

int Pilot::play() {
    lives = ended = ticks = 0;
    titled_ = false;
    return device::run(*this, tarvune::main);
}

void Pilot::wait(unsigned ms, device::Input& in) {
    if (ms != unsigned(stoptime)) {
        if (at_pause) at_pause(ms);
    } else if (++ticks > kMostTicks) {
        ADD_FAILURE() << "the game never ends";
        in.key(27, 0);
    } else {
        if (at_tick) at_tick();
        const int dir = steer(aim());
        if (dir && dir != dirfrt) in.key(0, kArrows[dir]);
    }
    screen_.wait(ms, in);
}

bool Pilot::wait_input(device::Input& in) {
    if (!titled_) {
        titled_ = true;
    } else if (!ini) {
        in.key(at_prompt ? at_prompt() : 'n', 0);
        return true;
    } else if (message_shown()) {
        ++ended;
        if (at_end) at_end();
    } else {
        ++lives;
        if (at_start) at_start();
    }
    in.key(' ', 0);
    return true;
}

bool Pilot::message_shown() const {
    for (int y = 26; y <= 33; ++y)
        for (int x = 275; x <= 410; ++x)
            if (headless_.pixel(x, y) == WHITE) return true;
    return false;
}
