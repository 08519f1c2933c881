// Windows icon files: PNG pictures of several sizes in one .ico file.
#pragma once

#if !defined(TARVUNE_LAYER_PROGRAM) && !defined(TARVUNE_LAYER_TEST)
#error "program/ is the executable's own"
#endif

#include <vector>

namespace program {

struct IcoImage {
    int size;                        // pixels a side, 1 to 256
    std::vector<unsigned char> png;  // the picture as a PNG file
};

// The .ico file holding `images`, in their order.
std::vector<unsigned char> ico(const std::vector<IcoImage>& images);

}  // namespace program
