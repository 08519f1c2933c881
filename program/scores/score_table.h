// The best-ten table as a file: one line an entry, each naming the demo that
// proves it. Nothing read from it is trusted until its demo is replayed.
#pragma once

#include "program/layer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scores {

// Places in the table.
constexpr std::size_t kPlaces = 10;

struct Entry {
    int points = 0;
    std::uint64_t ticks = 0;  // the game's delays, first life to its end
    std::int64_t date = 0;    // when it ended, seconds since 1970
    std::uint64_t hash = 0;   // the final screen's
    std::string demo;         // the demo's file name, in the table's folder
    bool assisted = false;    // played at an assisted pace
};

// Whether `a` ranks before `b`: more points, then fewer ticks, then the earlier date.
bool better(const Entry& a, const Entry& b);

// The table as file text.
std::string write(const std::vector<Entry>& entries);
// The entries in `text`, in their order; each line that is not one is told
// in `problems` ("line 3: ...") and left out.
std::vector<Entry> read(std::string_view text, std::vector<std::string>& problems);

// Whether `name` may be a demo's file name in the folder: letters, digits,
// '-', '_' and '.', not starting with '.', so that it names no other place.
bool plain_name(std::string_view name);

}  // namespace scores
