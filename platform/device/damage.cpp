/*
 * Keeps a short list of rectangles covering what changed on the screen. A new box is clipped to
 * the screen, absorbs the stored ones it touches and is then added; when the list is full, it
 * widens the stored one whose area grows least.
 */
#include "platform/device/damage.h"

#include <algorithm>

namespace device {

namespace {

// Edges that only meet count too: x 0 with width 8 touches x 8, since 8 <= 0 + 8.
bool touching(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

Rect bounds(const Rect& a, const Rect& b) {
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

long long area(const Rect& r) { return 1LL * r.w * r.h; }

}  // namespace

void Damage::add(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, kWidth - 1);
    y1 = std::min(y1, kHeight - 1);
    if (x0 > x1 || y0 > y1) return;
    Rect r{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    // Each merge may reach further rectangles: look again until none touch.
    for (std::size_t i = 0; i < count_;) {
        if (!touching(rects_[i], r)) {
            ++i;
            continue;
        }
        r = bounds(rects_[i], r);
        // The last entry fills the gap, so count_ falls with each merge and the restarted search
        // must end.
        rects_[i] = rects_[--count_];
        i = 0;
    }
    if (count_ < kMost) {
        rects_[count_++] = r;
        return;
    }
    Rect* nearest = &rects_[0];
    for (Rect& e : rects_)
        if (area(bounds(e, r)) - area(e) < area(bounds(*nearest, r)) - area(*nearest)) nearest = &e;
    *nearest = bounds(*nearest, r);
}

}  // namespace device
