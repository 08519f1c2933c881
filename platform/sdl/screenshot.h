// Screenshots: the game's 640x480 picture as an indexed PNG file.
#pragma once

#include "platform/backend_layer.h"

#include <cstdint>
#include <ctime>
#include <string>

namespace sdl {

// tarvune-YYYYMMDD-HHMMSS.png for the local time `when`; a `serial` above 1
// is added before the extension (-2, -3, ...) for a second one that second.
std::string screenshot_name(std::time_t when, int serial = 1);

struct Saved {
    bool ok;
    std::string path;  // the file's path, or what went wrong
};

// Saves `pixels` (the screen's colour indices) in `folder` under the name
// for `when`, never replacing a file that is there; no folder is no file.
Saved save_screenshot(const std::uint8_t* pixels, const std::string& folder, std::time_t when);

}  // namespace sdl
