// The player's own folders, as the system names them: where screenshots and
// the settings file go.
#pragma once

#include "platform/backend_layer.h"

#include <string>

namespace sdl {

// Where screenshots go: the system's Pictures folder, else the current
// folder ("").
std::string pictures_folder();

// The folder of the game's settings ("tarvune" in the user's configuration
// folder); "" when the user has none.
std::string settings_folder();

}  // namespace sdl
