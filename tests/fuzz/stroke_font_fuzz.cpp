// Any bytes as a Hershey font file: a font, or a clean failure. A font that
// loads is measured and drawn, every character at every size, partly off
// the screen too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/device/device.h"
#include "platform/device/stroke_font.h"

namespace {

// Every character the font may hold, from 32 up.
std::string all_characters() {
    std::string text;
    for (int c = 32; c < 256; ++c) text += char(c);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static device::State& d = []() -> device::State& {
        static device::State s;
        s.fb.assign(device::kWidth * device::kHeight, 0);
        return s;
    }();
    if (!device::parse_stroke_font(d.stroke, std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
    static const std::string text = all_characters();
    for (int charsize = 1; charsize <= 10; ++charsize) {
        device::stroke_width(d.stroke, text.c_str(), charsize);
        device::stroke_height(d.stroke, charsize);
        device::draw_stroke_text(d, -40, device::kHeight - 20, text.c_str(), charsize);
    }
    return 0;
}
