/*
 * Reads demos from a path and puts recordings at one, giving every failure message the path in
 * front. Loading takes the whole file into memory under the size limit, then leaves its meaning to
 * the parser. A recording goes through Output in order: open judges the path and keeps it with the
 * force flag, begin relies on both to place the file, and finish adds the last text and closes the
 * run.
 */
#include "platform/demo/file.h"

#include "platform/io/file.h"

namespace demo {

namespace {

std::string failure(const std::string& path, const std::string& what) { return path + ": " + what; }

// Whether a new file can be made beside `path` (one is made and removed).
bool folder_writable(const std::string& path, std::string& why) {
    std::string name;
    const int fd = io::create_temporary(path, name);
    if (fd < 0) {
        why = io::reason();
        return false;
    }
    io::close(fd);
    io::remove(name);
    return true;
}

}  // namespace

std::optional<Demo> load(const std::string& path, std::string& error) {
    std::string text;
    if (!io::read_file(path, kMaxFileSize, text, error)) {
        error = failure(path, error);
        return std::nullopt;
    }
    auto demo = read(text, error);
    if (!demo) error = failure(path, error);
    return demo;
}

bool Output::open(const std::string& path, bool force, std::string& error) {
    path_ = path;
    force_ = force;
    const io::Entry entry = io::entry_at(path);
    std::string why;
    // The first test that holds names the trouble. Without force, whatever exists stops at the
    // "already exists" test, so the link and irregular file tests matter with force alone. An
    // empty `why` at the end means the path passed.
    if (path.empty() || path.back() == '/' || path.back() == '\\' || entry == io::Entry::folder)
        why = "is a folder, not a file name";
    else if (entry == io::Entry::device)
        why = "names a device, not a file";
    else if (entry != io::Entry::none && !force)
        why = "already exists (--force overwrites it)";
    else if (entry == io::Entry::link)
        why = "is a link (--force replaces only a regular file)";
    else if (entry == io::Entry::other)
        why = "is not a regular file (--force replaces only a regular file)";
    else if (!folder_writable(path, why))
        why = "cannot be written: " + why;
    if (why.empty()) return true;
    error = failure(path, why);
    return false;
}

bool Output::begin(std::string_view text, std::string& error) {
    std::string why;
    // place runs after replace has succeeded; without force, create_new does the work in one step.
    const bool placed =
        force_ ? file_.replace(path_, text, why) && file_.place(why) : file_.create_new(path_, text, why);
    if (placed) return true;
    file_.remove();
    error = failure(path_, "not saved: " + why);
    return false;
}

bool Output::finish(std::string_view end, std::string& error) {
    file_.append(end);
    std::string why;
    if (file_.finish(why)) return true;
    error = failure(path_, "not saved in whole: the disk refused it (the file holds what was written)");
    return false;
}

}  // namespace demo
