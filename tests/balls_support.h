// Ball records and screen checks for the balls' tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "game/balls/balls.h"
#include "game/state.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "tests/harness.h"

// A ball standing drawn at (x, y): both centres equal.
inline ball standing(float x, float y, float rad, float speed, float ang) {
    return ball{x, y, ang, x, y, speed, rad, 0, nullptr};
}

// Makes the list run through `balls` in this order.
inline void link(std::initializer_list<ball*> balls) {
    ini = nullptr;
    for (auto it = std::rbegin(balls); it != std::rend(balls); ++it) {
        (*it)->next = ini;
        ini = *it;
    }
}

// A heap record at the head of the list, as killballs expects to free it.
inline ball* push(const ball& b) {
    auto* r = static_cast<ball*>(rt::malloc(sizeof(ball)));
    *r = b;
    r->next = ini;
    ini = r;
    return r;
}

inline int list_length() {
    int n = 0;
    for (ball* b = ini; b; b = b->next) ++n;
    return n;
}

struct Circle {
    int x, y, r;
};

// The screen shows exactly these white circles and nothing else.
inline void expect_only_circles(std::initializer_list<Circle> circles) {
    const std::vector<std::uint8_t> before(device::pixels(), device::pixels() + 640 * 480);
    setcolor(WHITE);
    for (Circle c : circles) circle(c.x, c.y, c.r);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), device::pixels())) << "a circle is missing";
    setcolor(BLACK);
    for (Circle c : circles) circle(c.x, c.y, c.r);
    EXPECT_EQ(std::count_if(device::pixels(), device::pixels() + 640 * 480, [](std::uint8_t p) { return p != 0; }), 0)
        << "pixels outside the circles";
    setcolor(WHITE);
    for (Circle c : circles) circle(c.x, c.y, c.r);
}
