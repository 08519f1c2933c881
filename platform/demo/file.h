// Demo files on disk: read with a size limit, written as the run goes and in
// place from the moment the game has its screen, never replacing a file
// without --force.
#pragma once

#include "platform/backend_layer.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/demo/demo.h"
#include "platform/io/small_file.h"

namespace demo {

// The demo in the file at `path`; nullopt with a message that names the
// file and what is wrong with it.
std::optional<Demo> load(const std::string& path, std::string& error);

// Where a recording goes.
class Output {
public:
    // Checks, before anyone plays, that `path` can take a recording: false
    // with a message when it exists (unless `force`, which replaces only a
    // regular file), names a folder or a device, or its folder cannot be
    // written.
    bool open(const std::string& path, bool force, std::string& error);
    // Puts the file in place holding `text`, the recording so far; false
    // with a message.
    bool begin(std::string_view text, std::string& error);
    bool begun() const { return file_.is_open(); }
    // More of the recording, written at once.
    void append(std::string_view text) { file_.append(text); }
    // Adds the end record and flushes the file to the disk; false with a message.
    bool finish(std::string_view end, std::string& error);
    // Flushes what is written and closes: the recording stays, cut short.
    void cut_short() {
        std::string why;
        file_.finish(why);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool force_ = false;
    io::Writer file_;
};

}  // namespace demo
