// The one reader and the one writer of the files the program keeps and is
// given: fonts, settings, user-dirs.dirs, demos, the best ten, pictures.
#pragma once

#include "platform/io/layer.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace io {

// Reads the regular file at `path` (through links) into `text` when it
// holds at most `limit` bytes; false with the reason otherwise ("not a
// regular file", "too large (more than 64 KiB)", strerror's), never waiting
// on a FIFO or a device.
bool read_file(const std::string& path, std::size_t limit, std::string& text, std::string& why);

// A file being written. Each file is sent to the disk before it counts as
// written, and its folder after it is named.
class Writer {
public:
    Writer() = default;
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer();

    // Creates `path` holding `first`, in place at once; never replaces
    // anything there nor writes through a link. False with the reason.
    bool create_new(const std::string& path, std::string_view first, std::string& why);
    // Begins a file holding `first` to take the place of the regular file
    // at `path` (or of none): a temporary beside it, which finish() renames
    // over it once on the disk, so that `path` is never seen half written.
    // False with the reason, for a folder, link or device there too.
    bool replace(const std::string& path, std::string_view first, std::string& why);
    // Puts a replacement in place now, before it is finished, for a file
    // that should be found however its writing ends.
    bool place(std::string& why);
    // Adds `bytes` at the end; false once anything failed to be written.
    bool append(std::string_view bytes);
    // Sends the file to the disk, puts it in place, closes it and sends its
    // folder to the disk; false with the reason when any of it failed. A
    // replacement that failed before it was in place is removed (what was at
    // its path is kept); a file in place stays open, holding what was
    // written, for remove(). False after the rename means the folder could
    // not be sent: the file is in place but may not survive a crash.
    bool finish(std::string& why);
    // Removes what it wrote, unless something else took its name since, and
    // closes.
    void remove();
    bool is_open() const { return fd_ >= 0; }

private:
    // Takes `fd`, just made for `path`, and writes `first`; false with why.
    bool begin(int fd, const std::string& path, std::string_view first, std::string& why);
    void close();

    int fd_ = -1;
    std::string path_, temporary_;  // temporary_: a replacement not yet in place
    std::string failure_;           // why an append failed
};

// Puts `text` in the file at `path` as Writer::replace and finish do.
bool replace_file(const std::string& path, std::string_view text, std::string& why);

}  // namespace io
