// The few calls of the operating system that files are read and written
// through: one file per system (file_posix.cpp, file_windows.cpp). Paths
// are UTF-8; a call that fails leaves errno telling why.
#pragma once

#include "platform/io/layer.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace io {

// What `path` names: a link itself, not its target.
enum class Entry { none, regular, folder, link, device, other };
Entry entry_at(const std::string& path);

// Opens `path` to read when it is a regular file (a link to one too),
// never waiting on a FIFO, a terminal or a device; its size. -1 with the
// reason otherwise.
int open_regular(const std::string& path, std::uint64_t& size, std::string& why);
// Reads up to `size` bytes into `data`, going on after interruptions; the
// number read, 0 at the end, -1 on an error.
long read_some(int fd, char* data, std::size_t size);

// A new file at `path`, never one that is there nor through a link.
int create_new(const std::string& path);
// A new file beside `path` under a short name of its own, set in `name`,
// with the mode a new file gets.
int create_temporary(const std::string& path, std::string& name);
// Sends what was written to `fd` to the disk.
bool flush(int fd);
// False when what was written may be lost.
bool close(int fd);
// Puts the file at `from` in the place of `to` in one step.
bool rename(const std::string& from, const std::string& to);
// Sends the folder holding `path` (its names) to the disk.
bool flush_folder(const std::string& path);
// Removes the file at `path`.
bool remove(const std::string& path);
// Whether `path` names the file open as `fd`.
bool same_file(int fd, const std::string& path);
// The final path of the file at `path`, through every link; false with errno.
bool real_path(const std::string& path, std::string& real);
// The reason for the last failure, as strerror gives it.
std::string reason();
// `name` in `folder`, joined by the system's separator.
std::string in_folder(const std::string& folder, const std::string& name);

}  // namespace io
