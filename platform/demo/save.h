// The file system as demos use it: reading a file that may be anything, and
// writing one that never replaces what it must not. One file per platform
// (save_posix.cpp, save_windows.cpp; save.cpp what they share).
#pragma once

#include "platform/backend_layer.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace demo::disk {

// The regular file at `path`, up to `max` + 1 bytes (so that a larger one is
// known); false with the reason otherwise. Never blocks on a FIFO or device.
bool read_regular(const std::string& path, std::size_t max, std::string& text, std::string& error);

// Why a file of more than `max` bytes is not read: "too large (more than 64 KiB)".
std::string too_large(std::size_t max);

// What `path` names.
enum class Entry { none, regular, folder, other };
Entry entry_at(const std::string& path);

// Whether a new file can be made beside `path` (one is made and removed);
// false with the reason.
bool folder_writable(const std::string& path, std::string& error);

// A file being written as a run goes.
class File {
public:
    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() { close(); }

    // Creates `path` holding `first`; never replaces anything there.
    bool create_new(const std::string& path, std::string_view first, std::string& error);
    // Puts a file holding `first` at `path` in one step, replacing the
    // regular file there: a temporary file beside it, flushed to the disk,
    // renamed, and the folder flushed; false with why (the file may be in
    // place when only the folder's flush failed).
    bool replace(const std::string& path, std::string_view first, std::string& error);
    bool is_open() const { return fd_ >= 0; }
    // Adds `bytes` at the end; false once anything failed to be written.
    bool append(std::string_view bytes);
    // Flushes to the disk and closes; false when something was not written.
    bool finish();
    // Removes the file it made and closes.
    void remove();
    void close();

private:
    int fd_ = -1;
    std::string path_;
    bool failed_ = false;
};

}  // namespace demo::disk
