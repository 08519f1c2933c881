// The player's own folders, as the system names them: where screenshots and
// the settings file go. One file per system: folders_linux.cpp (Linux and
// its kin), folders_windows.cpp.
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

// Makes `folder` and the folders above it that are missing, private to the
// user as the folders of settings are; false when it cannot.
bool make_folders(const std::string& folder);

}  // namespace sdl
