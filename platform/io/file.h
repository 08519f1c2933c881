// Opening files to write whole, on POSIX systems and on Windows alike.
// Paths are UTF-8.
#pragma once

#include "platform/backend_layer.h"

#include <string>

namespace io {

// Opens a new file at `path` for writing; with `replace`, one that is there
// is emptied instead. -1, with errno telling why, on failure.
int create(const std::string& path, bool replace);
// Closes `fd`; false, with errno, when what was written may be lost.
bool close(int fd);
// Removes the file at `path`.
void remove(const std::string& path);
// `name` in `folder`, joined by the system's separator.
std::string in_folder(const std::string& folder, const std::string& name);

}  // namespace io
