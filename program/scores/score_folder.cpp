#include "program/scores/score_folder.h"

#include <ctime>
#include <string_view>

#include "platform/demo/file.h"
#include "platform/io/file.h"
#include "platform/io/small_file.h"
#include "platform/system/folders.h"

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

bool Folder::make(std::string& why) { return sdl::make_folders(path_, why); }

bool Folder::table(std::string& text, std::string& why) {
    text.clear();
    if (path_.empty() || io::entry_at(table_path()) == io::Entry::none) return true;
    if (io::read_file(table_path(), kMaxTable, text, why)) return true;
    why = table_path() + ": cannot be read: " + why;
    return false;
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
        if (io::entry_at(demo_path(name)) != io::Entry::none) continue;
        // The name is free while the table is locked.
        io::Writer file;
        if (!file.replace(demo_path(name), text, why) || !file.finish(why)) {
            // Put in place but not made durable: no table names it yet.
            if (io::entry_at(demo_path(name)) == io::Entry::regular) io::remove(demo_path(name));
            why = demo_path(name) + ": " + why;
            return {};
        }
        return name;  // on the disk whole, and in the folder for good
    }
    why = "no free name for " + base + ".demo";
    return {};
}

bool Folder::set_table(const std::string& text, std::string& why) {
    if (!make(why)) return false;
    if (!io::replace_file(table_path(), text, why)) {
        why = table_path() + ": " + why;
        return false;
    }
    return true;
}

bool Folder::has_demo(const std::string& name) {
    return plain_name(name) && io::entry_at(demo_path(name)) == io::Entry::regular;
}

// A game's demo is named game-DATE[-N].demo (plain "game" when the date has
// no local time).
std::vector<Store::Stray> Folder::demos() {
    std::vector<Stray> found;
    for (Stray& f : files()) {
        const std::string_view name = f.name;
        if (plain_name(name) && name.substr(0, 4) == "game" && name.size() > 9 &&
            name.substr(name.size() - 5) == ".demo")
            found.push_back(std::move(f));
    }
    return found;
}

// A write's temporary file is .tarvune-XXXXXX: one made before the run
// began (to the second) was left by a run that stopped before renaming it.
std::vector<std::string> Folder::leftovers(std::int64_t since) const {
    std::vector<std::string> found;
    for (const Stray& f : files())
        if (f.name.size() == 15 && f.name.rfind(".tarvune-", 0) == 0 && f.date <= since) found.push_back(f.name);
    return found;
}

bool Folder::has_leftovers(std::int64_t since) { return !leftovers(since).empty(); }

void Folder::remove_leftovers(std::int64_t since) {
    for (const std::string& name : leftovers(since)) io::remove(demo_path(name));
}

}  // namespace scores
