// Benchmarks run on the headless screen, opened as the game opens it.
#pragma once

#include "game/flow/flow.h"
#include "platform/graphics.h"

// The screen open and the playfield bounds set, as after start-up.
inline void open_playfield() {
    int driver = DETECT, mode;
    initgraph(&driver, &mode, "");
    setbounds();
}
