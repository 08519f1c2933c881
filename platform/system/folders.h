// The player's own folders, as the system names them: where screenshots and
// the settings file go. One file per system: folders_linux.cpp (Linux and
// its kin), folders_windows.cpp.
#pragma once

#include "platform/backend_layer.h"

#include <string>

namespace sdl {

// Where screenshots go: the system's Pictures folder, made where the
// desktop names none that exists; "" when there is none to be had.
std::string pictures_folder();

// `path` as a player reads it: under the home folder, as ~/...
std::string shown_path(const std::string& path);

// The folder of the game's settings ("tarvune" in the user's configuration
// folder); "" when the user has none.
std::string settings_folder();

// Makes `folder` and the folders above it that are missing, private to the
// user as the folders of settings are; false when it cannot.
bool make_folders(const std::string& folder);

}  // namespace sdl
