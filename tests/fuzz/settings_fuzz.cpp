// Any bytes as the settings file: every value read is in its range, a
// damaged line is named, and a change rewrites only what it changes: the
// changed text reads as the new settings, names the same damaged lines, and
// with nothing changed is the text itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/preferences/preferences.h"
#include "platform/system/settings_file.h"

namespace {

bool same(const prefs::Preferences& a, const prefs::Preferences& b) {
    return a.fullscreen == b.fullscreen && a.scale == b.scale && a.look == b.look && a.volume == b.volume &&
           a.mute == b.mute;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    prefs::Preferences from;
    std::string why;
    const bool clean = sdl::read_settings(text, from, why);
    if (clean != why.empty()) std::abort();
    if (from.scale < 0 || from.scale > prefs::kScales.most || from.volume < prefs::kVolumes.least ||
        from.volume > prefs::kVolumes.most)
        std::abort();
    if (sdl::changed_text(text, from, from) != text) std::abort();

    prefs::Preferences to = from;
    to.fullscreen = !from.fullscreen;
    to.scale = (from.scale + 7) % (prefs::kScales.most + 1);
    to.look = from.look == prefs::Look::fill ? prefs::Look::whole : prefs::Look::fill;
    to.volume = (from.volume + 37) % (prefs::kVolumes.most + 1);
    to.mute = !from.mute;
    const std::string changed = sdl::changed_text(text, from, to);
    prefs::Preferences back;
    std::string again;
    sdl::read_settings(changed, back, again);
    if (!same(back, to) || again != why) std::abort();
    return 0;
}
