// Any bytes as a demo file: a demo that writes back to the same bytes'
// meaning, or one clean message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/demo/demo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto demo = demo::read(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!demo) {
        if (error.empty()) std::abort();
        return 0;
    }
    // What was read writes out as a file that reads back the same.
    const std::string text = demo::write(*demo);
    const auto again = demo::read(text, error);
    if (!again || demo::write(*again) != text) std::abort();
    return 0;
}
