// Balls built by hand and linked from ini, pixel regions to compare, and
// the status line as it should read.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/balls/balls.h"
#include "game/state.h"
#include "tests/harness.h"

// A ball at rest, drawn where it stands.
inline ball at(float x, float y, float rad) { return ball{x, y, 0, x, y, 0, rad, 0, nullptr}; }

// Owns the records; ini runs through them in the given order.
struct HandBalls {
    std::vector<ball> list;
    HandBalls(std::initializer_list<ball> balls) : list(balls) {
        for (std::size_t i = 0; i + 1 < list.size(); ++i) list[i].next = &list[i + 1];
        ini = list.empty() ? nullptr : &list[0];
    }
    ~HandBalls() { ini = nullptr; }
    HandBalls(const HandBalls&) = delete;
    HandBalls& operator=(const HandBalls&) = delete;
    ball* operator[](std::size_t i) { return &list[i]; }
};

// The pixels of the rectangle from (x0, y0) to (x1, y1), row by row.
inline std::vector<std::uint8_t> grab(int x0, int y0, int x1, int y1) {
    std::vector<std::uint8_t> v;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) v.push_back(headless::Backend::pixel(x, y));
    return v;
}

// A fixture that reads the status line.
class Playfield : public Headless {
protected:
    // Both status fields, left of the lives row.
    static std::vector<std::uint8_t> status() { return grab(0, 0, 540, 7); }

    // The status line of a fresh screen that shows only these two texts.
    std::vector<std::uint8_t> showing(const std::string& pts, const std::string& power) {
        restart();
        scene([&] {
            setcolor(WHITE);
            outtextxy(0, 0, pts.c_str());
            outtextxy(MAXX / 2, 0, power.c_str());
        });
        return status();
    }
};
