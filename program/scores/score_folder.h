// The best ten in a folder: the table in `scores`, each entry's demo beside
// it, every write made safely (written whole under a name of its own, then
// renamed into place), and a lock against another game saving too.
// What differs between systems is in score_folder_linux.cpp and
// score_folder_windows.cpp.
#pragma once

#include "program/layer.h"

#include "platform/io/file.h"
#include "program/scores/scores.h"

namespace scores {

class Folder final : public Store {
public:
    explicit Folder(std::string path) : path_(std::move(path)) {}
    ~Folder() override { unlock(); }

    // The table's file.
    std::string table_path() const { return io::in_folder(path_, "scores"); }
    std::string demo_path(const std::string& name) const { return io::in_folder(path_, name); }

    bool lock(bool wait, std::string& why) override;
    void unlock() override;
    bool table(std::string& text, std::string& why) override;
    std::optional<demo::Demo> demo(const std::string& name, std::string& why) override;
    std::string add_demo(const demo::Demo& demo, std::int64_t date, std::string& why) override;
    bool set_table(const std::string& text, std::string& why) override;
    void remove_demo(const std::string& name) override;
    bool has_demo(const std::string& name) override;
    std::vector<Stray> demos() override;
    bool has_leftovers(std::int64_t since) override;
    void remove_leftovers(std::int64_t since) override;

private:
    // The folder, made (with its parents) where it is missing; false with
    // why, also when it is not a folder.
    bool make(std::string& why);
    // The temporary files a write left, made by `since` at the latest.
    std::vector<std::string> leftovers(std::int64_t since) const;
    // The regular files in the folder (never a link's target), with when each was last written.
    std::vector<Stray> files() const;

    std::string path_;
    int lock_fd_ = -1;
};

}  // namespace scores
