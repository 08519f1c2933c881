#include "platform/io/file.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include "platform/win32/system.h"

namespace io {

int create(const std::string& path, bool replace) {
    int fd = -1;
    const int how = _O_WRONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT | (replace ? _O_TRUNC : _O_EXCL);
    return _wsopen_s(&fd, windows::wide(path).c_str(), how, _SH_DENYNO, _S_IREAD | _S_IWRITE) == 0 ? fd : -1;
}

bool close(int fd) { return _close(fd) == 0; }

void remove(const std::string& path) { _wunlink(windows::wide(path).c_str()); }

std::string in_folder(const std::string& folder, const std::string& name) { return folder + "\\" + name; }

}  // namespace io
