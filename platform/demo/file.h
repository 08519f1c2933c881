// Demo files on disk: read with a size limit, written safely (a temporary
// file beside the target, renamed into place only once it is complete).
#pragma once

#include "platform/backend_layer.h"

#include <optional>
#include <string>

#include "platform/demo/demo.h"

namespace demo {

// The demo in the file at `path`; nullopt with a message that names the
// file and what is wrong with it.
std::optional<Demo> load(const std::string& path, std::string& error);

// Where a recording goes. Made before the game starts, so that a target
// that cannot be written is reported before anyone plays.
class Output {
public:
    // Creates the temporary file; false with a message when `path` exists
    // (unless `force`) or its folder cannot be written.
    bool open(const std::string& path, bool force, std::string& error);
    // Writes `demo` and puts it in place; false with a message on failure.
    bool commit(const Demo& demo, std::string& error);
    // A recording never committed leaves no file behind.
    ~Output();

private:
    std::string path_, temp_;
    int fd_ = -1;
    bool force_ = false;
};

}  // namespace demo
