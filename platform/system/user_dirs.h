// The user's folders as the freedesktop.org user-dirs.dirs file names them.
#pragma once

#include "platform/backend_layer.h"

#include <string>
#include <string_view>

namespace sdl {

// The folder of `name` (XDG_PICTURES_DIR, say) in the text of a
// user-dirs.dirs file: NAME="$HOME/path" or NAME="/path", backslashes
// escaping the next character, $HOME read as `home`. "" when the text has
// no such line or its value is neither form (or holds a NUL byte); the last
// line of a name wins.
std::string user_dir(std::string_view text, std::string_view name, const std::string& home);

}  // namespace sdl
