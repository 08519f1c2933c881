// Test fixture: a freshly reset game and device on the headless backend.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/state.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/host.h"
#include "platform/testing.h"

// How a run ended: its status, and whether it waited for a key that no
// script gives.
struct Outcome {
    int status;
    bool starved;
};

class Headless : public ::testing::Test {
protected:
    headless::Backend screen;

    void SetUp() override;
    // A failing test leaves a PNG of the screen in $TARVUNE_SNAPSHOTS.
    void TearDown() override;
    // A fresh backend and game state, for the next case of a table.
    void restart();

    Outcome run(const std::function<int()>& entry) { return {device::run(screen, entry), screen.starved()}; }
    // Runs `body` on an open screen with the playfield bounds set, as the
    // game has them after start-up.
    Outcome scene(const std::function<void()>& body);

    static std::uint8_t px(int x, int y) { return headless::Backend::pixel(x, y); }
    // Pixels of `color` in the rectangle from (x0, y0) to (x1, y1), inclusive.
    static int count(int color, int x0 = 0, int y0 = 0, int x1 = 639, int y1 = 479);
    // Pixels that are not background anywhere on the screen.
    static int lit() { return 640 * 480 - count(BLACK); }
};

// A scratch directory for one test, removed with it.
struct TempDir {
    std::string path;
    TempDir();
    ~TempDir();
    std::string file(const std::string& name, const std::string& content) const;
};
