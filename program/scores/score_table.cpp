/*
 * Turns entries into the table's text and back, and decides which entry ranks first and which
 * names may be a demo's. The text opens with a fixed first line: read() takes no entry without it,
 * but past it a bad line costs only itself.
 */
#include "program/scores/score_table.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace scores {

namespace {

constexpr std::string_view kMagic = "tarvune-scores 1";

// Splits at single spaces, so two in a row give an empty field: "1  2" gives "1", "" and "2". One
// trailing space adds none.
std::vector<std::string_view> fields_of(std::string_view line) {
    std::vector<std::string_view> fields;
    while (!line.empty()) {
        const auto space = line.find(' ');
        fields.push_back(line.substr(0, space));
        if (space == std::string_view::npos) break;
        line.remove_prefix(space + 1);
    }
    return fields;
}

// The whole field must be the number: "12x" stops early and is refused, as are an empty field, a
// minus sign and a value too large for T.
template <typename T>
bool number(std::string_view field, T& out, int base = 10) {
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), out, base);
    return !field.empty() && ec == std::errc() && end == field.data() + field.size() && field[0] != '-';
}

constexpr std::string_view kAssisted = "assisted";

// An entry line: POINTS TICKS DATE HASH FILE, and "assisted" for a game
// played at an assisted pace.
bool entry_of(std::string_view line, Entry& e) {
    const auto f = fields_of(line);
    if (f.size() < 5 || f.size() > 6 || (f.size() == 6 && f[5] != kAssisted) || f[3].size() != 16 ||
        !number(f[0], e.points) || !number(f[1], e.ticks) || !number(f[2], e.date) || !number(f[3], e.hash, 16) ||
        !plain_name(f[4]))
        return false;
    e.demo = std::string(f[4]);
    e.assisted = f.size() == 6;
    return true;
}

}  // namespace

// Points are widened before they are negated, so the lowest int doesn't overflow. Equal entries
// rank neither before the other, as std::sort needs.
bool better(const Entry& a, const Entry& b) {
    return std::make_tuple(-std::int64_t(a.points), a.ticks, a.date) <
           std::make_tuple(-std::int64_t(b.points), b.ticks, b.date);
}

std::string write(const std::vector<Entry>& entries) {
    std::string text = std::string(kMagic) + "\n";
    for (const Entry& e : entries) {
        // At most 71 characters go in: 11 + 20 + 20 + 16 and four spaces. The demo's name is
        // appended apart, whatever its length.
        char line[96];
        std::snprintf(line, sizeof line, "%d %" PRIu64 " %" PRId64 " %016" PRIx64 " ", e.points, e.ticks, e.date,
                      e.hash);
        text.append(line).append(e.demo);
        if (e.assisted) text.append(" ").append(kAssisted);
        text += '\n';
    }
    return text;
}

std::vector<Entry> read(std::string_view text, std::vector<std::string>& problems) {
    std::vector<Entry> entries;
    const auto eol = text.find('\n');
    if (text.substr(0, eol) != kMagic) {
        if (!text.empty()) problems.push_back("line 1: not a scores file (\"" + std::string(kMagic) + "\" expected)");
        return entries;
    }
    std::size_t number = 1;
    // A final newline opens no further line: after the 16 characters of the first line and its
    // newline, 17 < 17 fails.
    for (std::size_t at = eol; at != std::string_view::npos && at + 1 < text.size();) {
        const auto end = text.find('\n', at + 1);
        const std::string_view line = text.substr(at + 1, end == std::string_view::npos ? end : end - at - 1);
        at = end;
        ++number;
        Entry e;
        if (entry_of(line, e))
            entries.push_back(e);
        else
            problems.push_back("line " + std::to_string(number) + ": not an entry (points, ticks, date, hash, file)");
    }
    return entries;
}

bool plain_name(std::string_view name) {
    if (name.empty() || name.size() > 64 || name[0] == '.') return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
              c == '.'))
            return false;
    return true;
}

}  // namespace scores
