// The settings file: what the player last chose (full screen or window, the
// window's scale, the picture's look, volume and mute), kept between runs
// as lines of "name = value" that a person can read and edit, and under
// "[keys]" the player's own keys, as lines of "key = what it gives".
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

// Reads the file's `text` onto `settings` line by line: a line that is not
// a setting changes nothing. False with what is wrong, naming each such
// line ("line 2: expected yes or no", several joined by "; "). A mapping of
// [keys] that leaves a keystroke of the game to no key is refused, and said
// so the same way.
bool read_settings(std::string_view text, prefs::Preferences& settings, std::string& why);

// A new file's text for `settings`.
std::string settings_text(const prefs::Preferences& settings);

// `text` with each setting that `from` (what `text` says) and `to` hold
// differently given `to`'s value: on the last line that sets it, else on a
// line added at the end. Every other line (comments, lines that are not
// settings) stays as it is; added lines go before the first section.
std::string changed_text(std::string_view text, const prefs::Preferences& from, const prefs::Preferences& to);

// Reads the file at `path` onto `settings`; true when there is none. False
// with one line to tell the player, for a file that cannot be read (the
// defaults then) or lines that are not settings (passed over, the others
// read).
bool load_settings(const std::string& path, prefs::Preferences& settings, std::string& why);

// Changes the file at `path` as `change` changes its settings, keeping the
// rest of the file as it is (a new file holds every setting); a link is
// written where it leads; makes the folders it needs. False with the
// reason, and the file left as it is, when it cannot be read or written.
bool keep_setting(const std::string& path, const std::function<void(prefs::Preferences&)>& change, std::string& why);

}  // namespace sdl
