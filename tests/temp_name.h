// Names in the temporary folder the environment gives ($TMPDIR, or the
// system's; Windows' own under wine), for mkstemp and mkdtemp.
#pragma once

#include <filesystem>
#include <string>

// A pattern for mkstemp or mkdtemp: the temporary folder, `prefix` and XXXXXX.
inline std::string temp_pattern(const std::string& prefix) {
    return (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
}
