// Any bytes as the best ten's table file: entries that write back to text
// that reads the same, every other line told, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "program/scores/score_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> problems;
    const auto entries = scores::read(std::string_view(reinterpret_cast<const char*>(data), size), problems);
    for (const scores::Entry& e : entries)
        if (!scores::plain_name(e.demo) || e.points < 0) std::abort();
    const std::string text = scores::write(entries);
    std::vector<std::string> again;
    if (scores::write(scores::read(text, again)) != text || !again.empty()) std::abort();
    return 0;
}
