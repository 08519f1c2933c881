// The settings file: what the player last chose (full screen or window, the
// window's scale, the picture's look, volume and mute), kept between runs
// as lines of "name = value" that a person can read and edit.
#pragma once

#include "platform/backend_layer.h"

#include <functional>
#include <string>
#include <string_view>

#include "platform/preferences/preferences.h"

namespace sdl {

// The settings file's path: settings.conf in settings_folder(); "" when
// there is no folder for it.
std::string settings_file();

// Reads the file's `text` onto `settings`; false with what is wrong (naming
// the line), and `settings` untouched, when any line is not a setting.
bool read_settings(std::string_view text, prefs::Preferences& settings, std::string& why);

// The file's text for `settings`.
std::string settings_text(const prefs::Preferences& settings);

// Reads the file at `path` onto `settings`; true when there is none. False
// with what is wrong, and `settings` untouched, for a file that cannot be
// read or is damaged.
bool load_settings(const std::string& path, prefs::Preferences& settings, std::string& why);

// Changes the file at `path` as `change` changes its settings, keeping the
// others as the file has them (as the defaults when it is missing or
// damaged); makes the folders it needs. False with the reason otherwise.
bool keep_setting(const std::string& path, const std::function<void(prefs::Preferences&)>& change, std::string& why);

}  // namespace sdl
