// The best ten in a folder: the table in `scores`, each entry's demo beside
// it, every write made safely (a new demo never replaces a file, the table
// is replaced by a rename), and a lock against another game saving too.
// What differs between systems is in score_folder_linux.cpp and
// score_folder_windows.cpp.
#pragma once

#include "program/layer.h"

#include "platform/io/file.h"
#include "program/scores/scores.h"

namespace scores {

// Where the best ten are kept: $XDG_DATA_HOME/tarvune, else
// ~/.local/share/tarvune (empty when neither is known); on Windows the
// user's local application data, %LOCALAPPDATA%\tarvune.
std::string folder();

class Folder final : public Store {
public:
    explicit Folder(std::string path) : path_(std::move(path)) {}
    ~Folder() override { unlock(); }

    // The table's file.
    std::string table_path() const { return io::in_folder(path_, "scores"); }
    std::string demo_path(const std::string& name) const { return io::in_folder(path_, name); }

    void lock() override;
    void unlock() override;
    std::string table() override;
    std::optional<demo::Demo> demo(const std::string& name, std::string& why) override;
    std::string add_demo(const demo::Demo& demo, std::int64_t date, std::string& why) override;
    bool set_table(const std::string& text, std::string& why) override;
    void remove_demo(const std::string& name) override;

private:
    // The folder, made (with its parents) where it is missing.
    bool make(std::string& why);

    std::string path_;
    int lock_fd_ = -1;
};

}  // namespace scores
