/*
 * Compresses the picture once in memory, then offers the same bytes to one file name after another
 * until a name is free.
 */
#include "platform/sdl/screenshot.h"

#include <cerrno>
#include <cstring>

#include "platform/backend.h"
#include "platform/io/file.h"
#include "platform/png/png.h"

namespace sdl {

namespace {

constexpr int kMaxSerial = 100;

}  // namespace

std::string screenshot_name(std::time_t when, int serial) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = std::string("tarvune-") + stamp;
    // Serial 1 adds nothing, so the names run from no suffix through -2 up to -100.
    if (serial > 1) name.append(1, '-').append(std::to_string(serial));
    return name + ".png";
}

Saved save_screenshot(const std::uint8_t* pixels, const std::string& folder, std::time_t when) {
    const std::vector<unsigned char> bytes = png::indexed(device::kWidth, device::kHeight, pixels, device::kWidth);
    if (bytes.empty()) return {false, "the picture could not be compressed"};
    if (folder.empty()) return {false, "no Pictures folder (HOME is not set)"};
    for (int serial = 1; serial <= kMaxSerial; ++serial) {
        const std::string path = io::in_folder(folder, screenshot_name(when, serial));
        if (png::write_new(path, bytes)) return {true, path};
        // Only a taken name is worth another serial; any other error ends the search. errno must
        // be read before another call can change it.
        if (errno != EEXIST) return {false, std::string(std::strerror(errno)) + " in " + folder};
    }
    return {false, "too many screenshots this second"};
}

}  // namespace sdl
