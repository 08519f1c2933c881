// One scripted run of the core, its frames and sound as hashes on standard
// output: what two processes, or two builds, must agree on. With SAVE_DIR
// its games are kept there, as the best ten keep them.
//   tarvune_retro_run CORE SYSTEM_DIR [SAVE_DIR]
#include <cinttypes>
#include <cstdio>

#include "tests/libretro/frontend.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s CORE SYSTEM_DIR [SAVE_DIR]\n", argv[0]);
        return 2;
    }
    retro_test::Frontend frontend(argv[1], argv[2], argc == 4 ? argv[3] : "");
    if (!frontend.opened()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], frontend.error().c_str());
        return 1;
    }
    retro_test::script_a_life(frontend);
    if (!frontend.load()) return 1;
    frontend.run(retro_test::kLifeFrames);
    std::uint64_t pictures = 0;
    for (std::uint64_t p : frontend.pictures) pictures = (pictures ^ p) * 0x100000001B3u;
    std::printf("frames %zu\nsent %zu\npictures %016" PRIx64 "\nlast %016" PRIx64
                "\nsamples %zu\nloud %zu\nsound %016" PRIx64 "\n",
                frontend.pictures.size(), frontend.fresh_frames, pictures, frontend.pictures.back(), frontend.samples,
                frontend.loud_samples, frontend.sound);
    return 0;
}
