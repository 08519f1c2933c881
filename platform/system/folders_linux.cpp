// The folders of a freedesktop.org desktop (Linux and its kin).
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/io/small_file.h"
#include "platform/system/folders.h"
#include "platform/system/user_dirs.h"

namespace sdl {

namespace {

// The variable `name` when it is an absolute path; "" when it is unset,
// empty or relative, which the XDG rules say to pass over.
std::string absolute(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : "";
}

bool is_folder(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// $VARIABLE, else `under_home` in the home folder; "" without either.
std::string xdg_home(const char* variable, const char* under_home) {
    std::string set = absolute(variable);
    if (!set.empty()) return set;
    const std::string home = absolute("HOME");
    return home.empty() ? "" : home + under_home;
}

}  // namespace

// $XDG_PICTURES_DIR, else the Pictures folder of user-dirs.dirs (localised:
// ~/Bilder, ~/Imágenes), else ~/Pictures, made when missing.
std::string pictures_folder() {
    std::string pictures = absolute("XDG_PICTURES_DIR");
    if (!pictures.empty()) return pictures;
    const std::string home = absolute("HOME");
    std::string text, why;
    if (const std::string config = xdg_home("XDG_CONFIG_HOME", "/.config");
        !config.empty() && io::read_file(config + "/user-dirs.dirs", 64 * 1024, text, why)) {
        std::string named = user_dir(text, "XDG_PICTURES_DIR", home);
        if (is_folder(named)) return named;
    }
    if (home.empty()) return "";
    const std::string standard = home + "/Pictures";
    return is_folder(standard) || make_folders(standard, why) ? standard : "";
}

std::string shown_path(const std::string& path) {
    const std::string home = absolute("HOME");
    if (home.size() > 1 && path.compare(0, home.size() + 1, home + "/") == 0)
        return std::string(1, '~').append(path, home.size());
    return path;
}

std::string settings_folder() {
    const std::string config = xdg_home("XDG_CONFIG_HOME", "/.config");
    return config.empty() ? "" : config + "/tarvune";
}

std::string data_folder() {
    const std::string data = xdg_home("XDG_DATA_HOME", "/.local/share");
    return data.empty() ? "" : data + "/tarvune";
}

bool make_folders(const std::string& folder, std::string& why) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            why = part + ": " + std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos) break;
    }
    if (is_folder(folder)) return true;
    why = folder + ": " + std::strerror(ENOTDIR);
    return false;
}

}  // namespace sdl
