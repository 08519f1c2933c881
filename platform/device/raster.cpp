// One-pixel outlines. Every primitive is deterministic, so the same call in
// colour 0 clears exactly the pixels it set.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "platform/device/device.h"
#include "platform/graphics.h"

using device::State;

namespace {

// Pixel writers: one that drops what falls off the screen, and one for
// shapes known to lie wholly on it.
struct Clipped {
    State& d;
    void operator()(int x, int y) const { device::plot(d, x, y); }
};

struct Direct {
    std::uint8_t* fb;
    std::uint8_t color;
    void operator()(int x, int y) const { fb[y * device::kWidth + x] = color; }
};

// Marks the box changed and draws in it with the cheapest writer that is
// safe for it; nothing when the box is off the screen.
template <class Draw>
void in_box(State& d, int x0, int y0, int x1, int y1, Draw draw) {
    switch (device::touch(d, x0, y0, x1, y1)) {
    case device::Coverage::none:
        return;
    case device::Coverage::part:
        draw(Clipped{d});
        return;
    case device::Coverage::all:
        draw(Direct{d.fb.data(), static_cast<std::uint8_t>(d.color)});
        return;
    }
}

template <class Put>
void bresenham(int x1, int y1, int x2, int y2, Put put) {
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        put(x1, y1);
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

}  // namespace

namespace device {

void draw_line(State& d, int x1, int y1, int x2, int y2) {
    const int left = std::min(x1, x2), top = std::min(y1, y2), right = std::max(x1, x2), bottom = std::max(y1, y2);
    if (top == bottom || left == right) {
        // Rows and columns: the same pixels, without stepping.
        if (device::touch(d, left, top, right, bottom) == Coverage::none) return;
        const int x0 = std::max(left, 0), x1 = std::min(right, kWidth - 1);
        const int y0 = std::max(top, 0), y1 = std::min(bottom, kHeight - 1);
        for (int y = y0; y <= y1; ++y) std::memset(&d.fb[y * kWidth + x0], d.color, std::size_t(x1 - x0 + 1));
        return;
    }
    in_box(d, left, top, right, bottom, [&](auto put) { bresenham(x1, y1, x2, y2, put); });
}

}  // namespace device

namespace {

// The part of an outline to draw: angles in degrees, counter-clockwise as
// seen on the screen. Worked out once per call, not per pixel.
struct Arc {
    double from, span;

    Arc(int stangle, int endangle)
        : from(std::fmod(std::fmod(double(stangle), 360.0) + 360.0, 360.0)), span(endangle - stangle) {}

    bool holds(int dx, int dy) const {
        double a = std::atan2(-double(dy), double(dx)) * 180.0 / std::numbers::pi;
        if (a < 0) a += 360.0;
        return std::fmod(a - from + 360.0, 360.0) <= span;
    }
};

// The midpoint ellipse's first-quadrant points, centre at the origin: first
// the steep part, where x steps, then the flat part, where y steps.
struct Midpoint {
    long long a2, b2, x, y, px, py, p;

    Midpoint(int rx, int ry)
        : a2(1LL * rx * rx), b2(1LL * ry * ry), x(0), y(ry), px(0), py(2 * a2 * y), p(b2 - a2 * ry + a2 / 4) {}

    template <class Point>
    void steep(Point point) {
        while (px < py) {
            point(int(x), int(y));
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
    }

    template <class Point>
    void flat(Point point) {
        p = b2 * (2 * x + 1) * (2 * x + 1) / 4 + a2 * (y - 1) * (y - 1) - a2 * b2;
        while (y >= 0) {
            point(int(x), int(y));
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
};

// Puts a point and its mirror images about the axes through the centre.
template <class Put>
auto mirrored(int cx, int cy, Put put) {
    return [=](int x, int y) {
        put(cx + x, cy + y);
        put(cx - x, cy + y);
        put(cx + x, cy - y);
        put(cx - x, cy - y);
    };
}

template <class Put>
void quadrants(int cx, int cy, int rx, int ry, Put put) {
    Midpoint m(rx, ry);
    auto mirror4 = mirrored(cx, cy, put);
    m.steep(mirror4);
    m.flat(mirror4);
}

// A circle's steep part mirrored about the diagonals too: its decisions
// never tie, so the flat part is the steep part's mirror image, plus the
// point on the diagonal where the steep part stops.
template <class Put>
void octants(int cx, int cy, int r, Put put) {
    Midpoint m(r, r);
    auto mirror4 = mirrored(cx, cy, put);
    m.steep([&](int x, int y) {
        mirror4(x, y);
        mirror4(y, x);
    });
    if (m.x == m.y) mirror4(int(m.x), int(m.y));
}

// Midpoint ellipse: the outline is closed and symmetric about its centre.
void draw_ellipse(State& d, int cx, int cy, int rx, int ry, int stangle, int endangle) {
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0) {
        device::draw_line(d, cx - rx, cy - ry, cx + rx, cy + ry);
        return;
    }
    in_box(d, cx - rx, cy - ry, cx + rx, cy + ry, [&](auto put) {
        if (endangle - stangle < 360) {
            const Arc arc(stangle, endangle);
            quadrants(0, 0, rx, ry, [&](int x, int y) {
                if (arc.holds(x, y)) put(cx + x, cy + y);
            });
        } else if (rx == ry) {
            octants(cx, cy, rx, put);
        } else {
            quadrants(cx, cy, rx, ry, put);
        }
    });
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
