// One-pixel outlines. Every primitive is deterministic, so the same call in
// colour 0 clears exactly the pixels it set.
#include <cmath>
#include <cstdlib>

#include "platform/device/device.h"
#include "platform/graphics.h"

using device::State;

namespace device {

void draw_line(State& d, int x1, int y1, int x2, int y2) {
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        device::plot(d, x1, y1);
        if (x1 == x2 && y1 == y2) return;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

}  // namespace device

namespace {

// The part of an outline to draw: angles in degrees, counter-clockwise as
// seen on the screen. Worked out once per call, not per pixel.
struct Arc {
    bool full;
    double from, span;

    Arc(int stangle, int endangle)
        : full(endangle - stangle >= 360),
          from(std::fmod(std::fmod(double(stangle), 360.0) + 360.0, 360.0)),
          span(endangle - stangle) {}

    bool holds(int dx, int dy) const {
        if (full) return true;
        double a = std::atan2(-double(dy), double(dx)) * 180.0 / M_PI;
        if (a < 0) a += 360.0;
        return std::fmod(a - from + 360.0, 360.0) <= span;
    }
};

// The four points mirrored about the centre.
void plot4(State& d, int cx, int cy, int dx, int dy, const Arc& arc) {
    const int sx[4] = {dx, -dx, dx, -dx};
    const int sy[4] = {dy, dy, -dy, -dy};
    for (int i = 0; i < 4; ++i)
        if (arc.holds(sx[i], sy[i])) device::plot(d, cx + sx[i], cy + sy[i]);
}

// Midpoint ellipse: the outline is closed and symmetric about its centre.
void draw_ellipse(State& d, int cx, int cy, int rx, int ry, int stangle, int endangle) {
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0) {
        device::draw_line(d, cx - rx, cy - ry, cx + rx, cy + ry);
        return;
    }
    const Arc arc(stangle, endangle);
    const long long a2 = 1LL * rx * rx, b2 = 1LL * ry * ry;
    long long x = 0, y = ry;
    long long px = 0, py = 2 * a2 * y;
    long long p = b2 - a2 * ry + a2 / 4;
    while (px < py) {
        plot4(d, cx, cy, int(x), int(y), arc);
        ++x;
        px += 2 * b2;
        if (p < 0) {
            p += b2 + px;
        } else {
            --y;
            py -= 2 * a2;
            p += b2 + px - py;
        }
    }
    p = b2 * (2 * x + 1) * (2 * x + 1) / 4 + a2 * (y - 1) * (y - 1) - a2 * b2;
    while (y >= 0) {
        plot4(d, cx, cy, int(x), int(y), arc);
        --y;
        py -= 2 * a2;
        if (p > 0) {
            p += a2 - py;
        } else {
            ++x;
            px += 2 * b2;
            p += a2 - py + px;
        }
    }
}

}  // namespace

void setcolor(int color) { device::use().color = color & 15; }

void line(int x1, int y1, int x2, int y2) { device::draw_line(device::use(), x1, y1, x2, y2); }

void rectangle(int left, int top, int right, int bottom) {
    State& d = device::use();
    device::draw_line(d, left, top, right, top);
    device::draw_line(d, right, top, right, bottom);
    device::draw_line(d, right, bottom, left, bottom);
    device::draw_line(d, left, bottom, left, top);
}

void circle(int x, int y, int radius) { draw_ellipse(device::use(), x, y, radius, radius, 0, 360); }

void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius) {
    draw_ellipse(device::use(), x, y, xradius, yradius, stangle, endangle);
}

void drawpoly(int numpoints, const int* polypoints) {
    State& d = device::use();
    for (int i = 0; i + 1 < numpoints; ++i)
        device::draw_line(d, polypoints[2 * i], polypoints[2 * i + 1], polypoints[2 * i + 2], polypoints[2 * i + 3]);
}
