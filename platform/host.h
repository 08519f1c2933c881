// Running the game on a backend: what a program's main needs.
#pragma once

#if !defined(TARVUNE_LAYER_DEVICE) && !defined(TARVUNE_LAYER_HOST) && !defined(TARVUNE_LAYER_PROGRAM) && \
    !defined(TARVUNE_LAYER_TEST)
#error "platform/host.h is for programs: the game itself never starts the device"
#endif

#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace device {

// Runs `entry` on `backend` from a fresh device, but not a fresh game: a
// run after a program's first goes through host::play (host/play.h), which
// resets the game's state too. Returns the exit status: what `entry`
// returned or `rt::exit` was given, 0 after a quit request or once the
// backend's input has run out, 1 with "Out of memory" on standard output
// when an allocation outside rt::malloc fails. Whatever is still open
// or allocated when it ends is closed and released.
int run(Backend& backend, const std::function<int()>& entry);

// Whether the last run's start failed because no 8x8 font file could be read.
bool no_bitmap_font();

// Where the font packages' files are: the system's /usr, or the build's own
// (a Flatpak has them under /app).
#ifndef TARVUNE_FONT_PREFIX
#define TARVUNE_FONT_PREFIX "/usr"
#endif

// Where the fonts are looked for after the initgraph search path.
struct Config {
    std::vector<std::string> bitmap_fonts = {
        TARVUNE_FONT_PREFIX "/share/consolefonts/Uni2-VGA8.psf.gz",
        TARVUNE_FONT_PREFIX "/share/consolefonts/Lat15-VGA8.psf.gz",
    };
    std::vector<std::string> stroke_font_dirs = {TARVUNE_FONT_PREFIX "/share/hershey-fonts"};
};
// The configuration the next initgraph reads.
Config& config();

}  // namespace device
