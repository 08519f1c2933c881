// The page's own keys: the settings panel's mappings read, checked and
// looked up by the same key map as the window's [keys], in a small program
// of its own that the page loads once (keymap.js), apart from the game.
#include <emscripten.h>

#include <string>
#include <string_view>

#include "platform/keyboard/key_map.h"
#include "platform/web/keys.h"

namespace {

// What the page can do with a key, of what the window's keys can give: the
// page has no window to close, no volume, no screenshot and no scale.
constexpr std::string_view kPageTargets[] = {"up",    "down",  "left", "right",      "space",
                                             "y",     "n",     "plus", "minus",      "escape",
                                             "enter", "pause", "mute", "fullscreen", "nothing"};

pc::KeyMap g_map;
std::string g_answer;

bool on_page(std::string_view target) {
    for (std::string_view t : kPageTargets)
        if (t == target) return true;
    return false;
}

const char* answer(std::string text) {
    g_answer = std::move(text);
    return g_answer.c_str();
}

}  // namespace

extern "C" {

// Back to the default keys.
EMSCRIPTEN_KEEPALIVE void tarvune_keys_clear() { g_map = {}; }

// Reads "from = to" onto the map: "" or what is wrong with it.
EMSCRIPTEN_KEEPALIVE const char* tarvune_keys_add(const char* from, const char* to) {
    pc::KeyMap tried = g_map;
    const std::string why = tried.read(from, to);
    const std::string where = std::string(from) + " = " + to;
    if (!why.empty()) return answer(where + ": it must be " + why);
    const pc::Mapping& made = tried.mappings().back();
    if (!std::holds_alternative<pc::Key>(made.from))
        return answer(where + ": the page remaps keys of the keyboard only");
    if (!on_page(pc::target_name(made.to))) return answer(where + ": the page has no " + pc::target_name(made.to));
    g_map = std::move(tried);
    return answer({});
}

// Takes back the mappings that leave one of the game's keystrokes to no
// key: a line for each, as the window says it.
EMSCRIPTEN_KEEPALIVE const char* tarvune_keys_check() {
    std::string lines;
    for (const pc::Refusal& refused : g_map.refuse_unreachable()) lines += pc::refusal_text(refused) + "\n";
    return answer(lines);
}

// The mappings kept, one a line ("w = up").
EMSCRIPTEN_KEEPALIVE const char* tarvune_keys_text() { return answer(pc::mappings_text(g_map)); }

// What the key of KeyboardEvent.code `code` gives instead of its default
// ("up", "pause", "nothing"), or "" when it is not remapped.
EMSCRIPTEN_KEEPALIVE const char* tarvune_keys_of(const char* code) {
    const auto key = web::pc_key(code);
    const pc::PadPress* mapped = key ? g_map.of(*key) : nullptr;
    return answer(mapped ? pc::target_name(*mapped) : std::string());
}

// The name the settings give the key of KeyboardEvent.code `code` ("w",
// "keypad4"), or "" for a key they have no name for.
EMSCRIPTEN_KEEPALIVE const char* tarvune_keys_name(const char* code) {
    const auto key = web::pc_key(code);
    const std::string name = key ? pc::source_name(*key) : "?";
    return answer(name == "?" ? std::string() : name);
}
}
