// The test fixture: a freshly reset game and device on the headless backend,
// and what the tests read of them. Pixels come from the frame the backend was
// last shown, never from the device's own framebuffer: what was drawn and
// not yet shown is not on the screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/balls/balls.h"
#include "game/state.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/host.h"
#include "platform/testing.h"

// A screen, or a rectangle of it, one colour index per pixel, row by row.
using Frame = std::vector<std::uint8_t>;

// The colour of (x, y) in a whole screen.
inline int at(const Frame& frame, int x, int y) { return frame[std::size_t(y) * 640 + std::size_t(x)]; }

// A keystroke as the keyboard gives it: ascii 0 for an extended key, read
// as 0 and then `scan`.
struct Key {
    unsigned char ascii, scan;
};

// How a run ended: its status, and whether it waited for a key that no
// script gives.
struct Outcome {
    int status;
    bool starved;
};

// A circle as `circle` draws it: centre and radius.
struct Circle {
    int x, y, r;
};

// Shows what has been drawn, as the game's next wait would: for a test that
// looks at the screen in the middle of a run.
void present();

class Headless : public ::testing::Test {
protected:
    headless::Backend screen;

    // The game's start values, the device's default fonts, no heap failure.
    void SetUp() override;
    // A failing test leaves a PNG of the screen in $TARVUNE_SNAPSHOTS.
    void TearDown() override;
    // A fresh backend and game state, for the next case of a table.
    void restart();
    // Types `keys` one after the other at `ms`.
    void type(std::uint64_t ms, const std::vector<Key>& keys);

    // Runs `entry` on the device and this screen.
    Outcome run(const std::function<int()>& entry) { return {device::run(screen, entry), screen.starved()}; }
    // Runs `body` on an open screen with the playfield bounds set, as the
    // game has them after start-up; what it drew is shown when it returns.
    Outcome scene(const std::function<void()>& body);

    // The screen as last shown.
    const Frame& snapshot() const { return screen.shown(); }
    // The colour of (x, y) as last shown.
    std::uint8_t px(int x, int y) const { return screen.pixel(x, y); }
    // The rectangle from (x0, y0) to (x1, y1), inclusive, row by row.
    Frame grab(int x0, int y0, int x1, int y1) const;
    // Pixels of `color` in the rectangle from (x0, y0) to (x1, y1), inclusive.
    int count(int color, int x0 = 0, int y0 = 0, int x1 = 639, int y1 = 479) const;
    // Pixels that are not background anywhere on the screen.
    int lit() const { return 640 * 480 - count(BLACK); }
    // The screen, once shown, holds exactly these white circles and nothing
    // else; they stay drawn.
    void expect_only_circles(std::initializer_list<Circle> circles);
};

// A fixture that reads the status line.
class Playfield : public Headless {
protected:
    // Both status fields, left of the lives row.
    Frame status() const { return grab(0, 0, 540, 7); }
    // The status line of a fresh screen that shows only these two texts.
    Frame showing(const std::string& pts, const std::string& power);
    // The lives row, left to right: which places show a lit figure.
    std::vector<bool> lives_row() const {
        std::vector<bool> lit;
        for (int x : {549, 574, 599}) lit.push_back(count(LIGHTCYAN, x, 0, x + 19, 34) > 0);
        return lit;
    }
};

// A ball standing drawn at (x, y): both centres equal.
inline ball standing(float x, float y, float rad, float speed = 0, float ang = 0) {
    return ball{x, y, ang, x, y, speed, rad, 0, nullptr};
}

// Balls built by hand, linked from ini in the order given. The records live
// here, so that a test reads them after its run; ini is cleared with them.
class Balls {
public:
    Balls(std::initializer_list<ball> balls);
    ~Balls() { ini = nullptr; }
    Balls(const Balls&) = delete;
    Balls& operator=(const Balls&) = delete;
    // The i-th record of the list.
    ball* operator[](std::size_t i) { return &list_[i]; }

private:
    std::vector<ball> list_;
};

// The balls on the list from ini.
int list_length();

// A scratch directory for one test, removed with it.
// Something under a file's name that is not a regular file: a FIFO made at
// `path`, or on Windows (where a test cannot make one) the NUL device.
std::string not_a_regular_file(const std::string& path);
// A device's name: /dev/null, or on Windows NUL.
std::string a_device();

// The whole of the file at `path`, as bytes ("" when it cannot be read).
std::string contents(const std::string& path);
// How many entries the folder `dir` holds.
std::size_t entry_count(const std::string& dir);

struct TempDir {
    std::string path;
    TempDir();
    ~TempDir();
    // Writes `content` to `name` in it; the file's full path.
    std::string file(const std::string& name, const std::string& content) const;
};
