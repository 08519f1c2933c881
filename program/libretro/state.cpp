/*
 * Turns a State into a block of text of fixed size and reads it back, refusing what does not
 * match. The writer puts a magic line first, then the moment, clock and buttons, then a line for
 * each pending key, and last the demo. The reader takes them in the same order through two small
 * parsing helpers, so a change to one side needs the same change in the other.
 */
#include "program/libretro/state.h"

#include <charconv>

namespace libretro {

namespace {

constexpr std::string_view kMagic = "tarvune-state 1\n";
constexpr std::size_t kMaxPending = 64;

// The next line of `text`, without its end; false at the end of the text.
bool next_line(std::string_view& text, std::string_view& line) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return false;
    line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return true;
}

// "NAME v1 v2 ..." with exactly `count` numbers, each at most `max`.
bool numbers(std::string_view line, std::string_view name, std::uint64_t* out, std::size_t count, std::uint64_t max) {
    // Each number must follow exactly one space and nothing may follow the last: with the name
    // "clock" and a count of 1, "clock 12" passes while "clock 12 " and "clock 12 3" fail. A
    // number too large for 64 bits is an error from from_chars, not a wrapped value.
    if (line.substr(0, name.size()) != name) return false;
    line.remove_prefix(name.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (line.empty() || line.front() != ' ') return false;
        line.remove_prefix(1);
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), out[i]);
        if (error != std::errc() || out[i] > max) return false;
        line.remove_prefix(std::size_t(end - line.data()));
    }
    return line.empty();
}

}  // namespace

std::string write_state(const State& state) {
    std::string text(kMagic);
    text += "moment " + std::to_string(state.moment.frames) + " " + std::to_string(state.moment.since_us) + "\n";
    text += "clock " + std::to_string(state.start_seconds) + "\n";
    text += "buttons " + std::to_string(state.buttons) + "\n";
    for (const Screen::Pressed& p : state.pending)
        text += "pressed " + std::to_string(p.key.ascii) + " " + std::to_string(p.key.scan) + " " +
                std::to_string(std::uint32_t(p.typed)) + "\n";
    text += demo::write(state.demo);
    // The >= leaves room for at least one zero, where read_state() ends the text: 1048575
    // characters fit, 1048576 do not.
    if (text.size() >= kStateSize) return {};
    text.resize(kStateSize, '\0');
    return text;
}

std::optional<State> read_state(std::string_view bytes, std::string& why) {
    std::string_view text = bytes.substr(0, bytes.find('\0'));
    // The reason is set ahead of the checks it covers, so why is filled on success too; only the
    // return value tells the two apart.
    why = "not a save state of this game";
    if (text.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    text.remove_prefix(kMagic.size());
    State state;
    std::string_view line;
    std::uint64_t v[3];
    why = "a damaged save state";
    if (!next_line(text, line) || !numbers(line, "moment", v, 2, demo::kMaxNumber)) return std::nullopt;
    state.moment = {v[0], v[1]};
    if (!next_line(text, line) || !numbers(line, "clock", v, 1, demo::kMaxNumber)) return std::nullopt;
    state.start_seconds = std::int64_t(v[0]);
    if (!next_line(text, line) || !numbers(line, "buttons", v, 1, UINT32_MAX)) return std::nullopt;
    state.buttons = std::uint32_t(v[0]);
    while (text.substr(0, 8) == "pressed ") {
        // The narrower limits keep the casts below from losing bits, and a 65th pending key is
        // refused.
        if (!next_line(text, line) || !numbers(line, "pressed", v, 3, UINT32_MAX) || v[0] > 255 || v[1] > 255 ||
            v[2] > 0x10FFFF || state.pending.size() == kMaxPending)
            return std::nullopt;
        state.pending.push_back({{std::uint8_t(v[0]), std::uint8_t(v[1])}, char32_t(v[2])});
    }
    auto demo = demo::read(text, why);
    if (!demo) return std::nullopt;
    if (demo->cut_short) {
        why = "a save state cut short";
        return std::nullopt;
    }
    state.demo = std::move(*demo);
    return state;
}

}  // namespace libretro
