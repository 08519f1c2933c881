// What the file systems' halves share.
#include "platform/demo/save.h"

#include "platform/io/write_all.h"

namespace demo::disk {

bool File::append(std::string_view bytes) {
    if (fd_ < 0 || failed_) return false;
    failed_ = !io::write_all(fd_, bytes.data(), bytes.size());
    return !failed_;
}

}  // namespace demo::disk
