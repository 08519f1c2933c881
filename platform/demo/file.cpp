/*
 * Joins the disk to the demo format: load() hands a file's whole text to read(), and Output
 * carries a recording through open(), begin(), append() and finish(). open() keeps the path and
 * the force flag that begin() acts on, so it comes first. A failure comes back as false or
 * nullopt, with a message led by the path.
 */
#include "platform/demo/file.h"

namespace demo {

namespace {

std::string failure(const std::string& path, const std::string& what) { return path + ": " + what; }

}  // namespace

std::optional<Demo> load(const std::string& path, std::string& error) {
    std::string text;
    if (!disk::read_regular(path, kMaxFileSize, text, error)) {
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
    const disk::Entry entry = disk::entry_at(path);
    std::string why;
    // The empty test comes first because back() on an empty string is undefined.
    if (path.empty() || path.back() == '/' || entry == disk::Entry::folder)
        why = "is a folder, not a file name";
    else if (entry != disk::Entry::none && !force)
        why = "already exists (--force overwrites it)";
    else if (entry == disk::Entry::other)
        why = "is not a regular file (--force replaces only a regular file)";
    else if (!disk::folder_writable(path, why))
        why = "cannot be written: " + why;
    if (why.empty()) return true;
    error = failure(path, why);
    return false;
}

bool Output::begin(std::string_view text, std::string& error) {
    std::string why;
    const bool placed = force_ ? file_.replace(path_, text, why) : file_.create_new(path_, text, why);
    if (!placed) error = failure(path_, "not saved: " + why);
    return placed;
}

bool Output::finish(std::string_view end, std::string& error) {
    // append() gives no answer here, so finish() alone decides between success and the message.
    file_.append(end);
    if (file_.finish()) return true;
    error = failure(path_, "not saved in whole: the disk refused it (the file holds what was written)");
    return false;
}

}  // namespace demo
