#include "program/scores/score_folder.h"

#include <ctime>

#include "platform/demo/file.h"
#include "platform/demo/save.h"

namespace scores {

namespace {

// The largest table file read: ten entries take under 1 KB.
constexpr std::size_t kMaxTable = 64 << 10;

std::string stamp(std::int64_t date) {
    const std::time_t t = std::time_t(date);
    std::tm local{};
    char text[32] = "game";
    if (localtime_r(&t, &local)) std::strftime(text, sizeof text, "game-%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

std::string Folder::table() {
    std::string text, why;
    if (path_.empty() || !demo::disk::read_regular(table_path(), kMaxTable, text, why)) return {};
    return text;
}

std::optional<demo::Demo> Folder::demo(const std::string& name, std::string& why) {
    if (!plain_name(name)) {
        why = "its demo's name is not a plain file name";
        return std::nullopt;
    }
    auto d = demo::load(demo_path(name), why);
    if (!d) why = "its demo cannot be read: " + why;
    return d;
}

std::string Folder::add_demo(const demo::Demo& d, std::int64_t date, std::string& why) {
    if (!make(why)) return {};
    const std::string base = stamp(date), text = demo::write(d);
    for (int n = 1; n < 100; ++n) {
        std::string name = base;
        if (n > 1) name.append(1, '-').append(std::to_string(n));
        name += ".demo";
        if (demo::disk::entry_at(demo_path(name)) != demo::disk::Entry::none) continue;
        demo::disk::File file;
        if (!file.create_new(demo_path(name), text, why)) return {};
        if (file.finish()) return name;
        file.remove();
        why = demo_path(name) + ": the disk refused it";
        return {};
    }
    why = "no free name for " + base + ".demo";
    return {};
}

bool Folder::set_table(const std::string& text, std::string& why) {
    demo::disk::File file;
    if (!make(why) || !file.replace(table_path(), text, why)) return false;
    if (file.finish()) return true;
    why = table_path() + ": the disk refused it";
    return false;
}

}  // namespace scores
