// The folders of a freedesktop.org desktop (Linux and its kin).
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "platform/io/small_file.h"
#include "platform/system/folders.h"
#include "platform/system/user_dirs.h"

namespace sdl {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool is_folder(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config; "" without
// a home.
std::string config_home() {
    std::string config = variable("XDG_CONFIG_HOME");
    if (!config.empty() && config[0] == '/') return config;
    const std::string home = variable("HOME");
    return home.empty() ? "" : home + "/.config";
}

}  // namespace

// $XDG_PICTURES_DIR, else the Pictures folder of user-dirs.dirs (localised:
// ~/Bilder, ~/Imágenes), else ~/Pictures, made when missing.
std::string pictures_folder() {
    std::string pictures = variable("XDG_PICTURES_DIR");
    if (!pictures.empty()) return pictures;
    const std::string home = variable("HOME");
    std::string text, why;
    if (const std::string config = config_home();
        !config.empty() && io::read_file(config + "/user-dirs.dirs", 64 * 1024, text, why)) {
        std::string named = user_dir(text, "XDG_PICTURES_DIR", home);
        if (is_folder(named)) return named;
    }
    if (home.empty() || home[0] != '/') return "";
    const std::string standard = home + "/Pictures";
    return is_folder(standard) || make_folders(standard) ? standard : "";
}

std::string shown_path(const std::string& path) {
    const std::string home = variable("HOME");
    if (home.size() > 1 && home[0] == '/' && path.compare(0, home.size() + 1, home + "/") == 0)
        return std::string(1, '~').append(path, home.size());
    return path;
}

std::string settings_folder() {
    const std::string config = config_home();
    return config.empty() ? "" : config + "/tarvune";
}

bool make_folders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

}  // namespace sdl
