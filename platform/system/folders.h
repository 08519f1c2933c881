// The player's own folders, as the system names them: the one answer to
// where the game's files go (settings, the best ten, screenshots). One file
// per system: folders_linux.cpp (Linux and its kin), folders_windows.cpp.
// A folder named by a relative path (HOME=., XDG_DATA_HOME=data) is no
// folder: it is passed over as if unset, everywhere alike.
#pragma once

#include "platform/backend_layer.h"

#include <string>

namespace sdl {

// The folder of the game's settings: "tarvune" in the user's configuration
// folder ($XDG_CONFIG_HOME, else ~/.config); "" when the user has none.
std::string settings_folder();

// The folder of the best ten: "tarvune" in the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share); "" when the user has none.
std::string data_folder();

// Where screenshots go: the system's Pictures folder, made where the
// desktop names none that exists; "" when there is none to be had.
std::string pictures_folder();

// `path` as a player reads it: under the home folder, as ~/...
std::string shown_path(const std::string& path);

// Makes `folder` and the folders above it that are missing, private to the
// user; false with why ("PART: reason", naming the part that failed, or
// "FOLDER: Not a directory") when it is not a folder after.
bool make_folders(const std::string& folder, std::string& why);

}  // namespace sdl
