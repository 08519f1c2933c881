// The folders of a Windows user.
#include <shlobj.h>
#include <windows.h>

#include <filesystem>
#include <system_error>

#include "platform/system/folders.h"
#include "platform/win32/system.h"

namespace sdl {

namespace {

// One of the user's known folders; "" when Windows names none.
std::string known_folder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::string found;
    if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK) found = windows::utf8(path);
    CoTaskMemFree(path);
    return found;
}

}  // namespace

std::string pictures_folder() { return known_folder(FOLDERID_Pictures); }

std::string shown_path(const std::string& path) { return path; }

// In the roaming application data, which follows the user between machines.
std::string settings_folder() {
    const std::string data = known_folder(FOLDERID_RoamingAppData);
    return data.empty() ? "" : data + "\\tarvune";
}

// In the local application data, which stays on this machine.
std::string data_folder() {
    const std::string data = known_folder(FOLDERID_LocalAppData);
    return data.empty() ? "" : data + "\\tarvune";
}

bool make_folders(const std::string& folder, std::string& why) {
    std::error_code error;
    std::filesystem::create_directories(windows::wide(folder), error);
    if (!error) return true;
    why = folder + ": " + error.message();
    return false;
}

}  // namespace sdl
