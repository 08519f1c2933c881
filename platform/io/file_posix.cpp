#include "platform/io/file.h"

#include <fcntl.h>
#include <unistd.h>

namespace io {

int create(const std::string& path, bool replace) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (replace ? O_TRUNC : O_EXCL), 0644);
}

bool close(int fd) { return ::close(fd) == 0; }

void remove(const std::string& path) { ::unlink(path.c_str()); }

std::string in_folder(const std::string& folder, const std::string& name) { return folder + "/" + name; }

}  // namespace io
