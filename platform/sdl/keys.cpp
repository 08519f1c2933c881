#include "platform/sdl/keys.h"

namespace sdl {

namespace {

struct Mapping {
    SDL_Scancode key;
    Keystroke stroke;
};

constexpr Keystroke extended(unsigned char scan) { return {0, scan}; }

constexpr Mapping kKeys[] = {
    {SDL_SCANCODE_ESCAPE, {27, 1}},        {SDL_SCANCODE_RETURN, {13, 28}},     {SDL_SCANCODE_KP_ENTER, {13, 28}},
    {SDL_SCANCODE_BACKSPACE, {8, 14}},     {SDL_SCANCODE_TAB, {9, 15}},         {SDL_SCANCODE_UP, extended(72)},
    {SDL_SCANCODE_DOWN, extended(80)},     {SDL_SCANCODE_LEFT, extended(75)},   {SDL_SCANCODE_RIGHT, extended(77)},
    {SDL_SCANCODE_HOME, extended(71)},     {SDL_SCANCODE_END, extended(79)},    {SDL_SCANCODE_PAGEUP, extended(73)},
    {SDL_SCANCODE_PAGEDOWN, extended(81)}, {SDL_SCANCODE_INSERT, extended(82)}, {SDL_SCANCODE_DELETE, extended(83)},
    {SDL_SCANCODE_F1, extended(59)},       {SDL_SCANCODE_F2, extended(60)},     {SDL_SCANCODE_F3, extended(61)},
    {SDL_SCANCODE_F4, extended(62)},       {SDL_SCANCODE_F5, extended(63)},     {SDL_SCANCODE_F6, extended(64)},
    {SDL_SCANCODE_F7, extended(65)},       {SDL_SCANCODE_F8, extended(66)},     {SDL_SCANCODE_F9, extended(67)},
    {SDL_SCANCODE_F10, extended(68)},      {SDL_SCANCODE_F11, extended(133)},   {SDL_SCANCODE_F12, extended(134)},
};

// The keypad's navigation layer, which types digits while NumLock is on.
constexpr Mapping kKeypad[] = {
    {SDL_SCANCODE_KP_8, extended(72)},      {SDL_SCANCODE_KP_2, extended(80)}, {SDL_SCANCODE_KP_4, extended(75)},
    {SDL_SCANCODE_KP_6, extended(77)},      {SDL_SCANCODE_KP_7, extended(71)}, {SDL_SCANCODE_KP_1, extended(79)},
    {SDL_SCANCODE_KP_9, extended(73)},      {SDL_SCANCODE_KP_3, extended(81)}, {SDL_SCANCODE_KP_0, extended(82)},
    {SDL_SCANCODE_KP_PERIOD, extended(83)},
};

template <std::size_t N>
std::optional<Keystroke> find(const Mapping (&table)[N], SDL_Scancode key) {
    for (const Mapping& m : table)
        if (m.key == key) return m.stroke;
    return std::nullopt;
}

// The next code point of UTF-8 text; nothing for a malformed sequence.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return std::nullopt;
    char32_t cp = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace

std::optional<Keystroke> key_stroke(const SDL_Keysym& key) {
    if (auto stroke = find(kKeys, key.scancode)) return stroke;
    if (!(key.mod & KMOD_NUM)) return find(kKeypad, key.scancode);
    return std::nullopt;
}

bool is_fullscreen_toggle(const SDL_Keysym& key) {
    return (key.mod & KMOD_ALT) && (key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER);
}

std::vector<char32_t> text_code_points(std::string_view utf8) {
    std::vector<char32_t> code_points;
    for (std::size_t i = 0; i < utf8.size();)
        if (auto cp = next_code_point(utf8, i)) code_points.push_back(*cp);
    return code_points;
}

}  // namespace sdl
