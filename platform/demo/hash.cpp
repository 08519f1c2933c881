// The screen's hash: four independent multiply-rotate lanes over 64-bit
// words, fast enough to take at every delay of a replay run flat out.
#include <bit>
#include <cstring>

#include "platform/backend.h"
#include "platform/demo/demo.h"

namespace demo {

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;

std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 29);
}

}  // namespace

std::uint64_t frame_hash(const std::uint8_t* pixels) {
    constexpr std::size_t kWords = std::size_t(device::kWidth) * device::kHeight / 8;
    static_assert(kWords % 4 == 0);
    std::uint64_t lane[4] = {1, 2, 3, 4};
    for (std::size_t i = 0; i < kWords; i += 4)
        for (std::size_t j = 0; j < 4; ++j) {
            std::uint64_t word;
            std::memcpy(&word, pixels + 8 * (i + j), 8);
            lane[j] = std::rotl(lane[j] + word * kPrime2, 31) * kPrime1;
        }
    std::uint64_t h = 0;
    for (std::uint64_t l : lane) h = mix(h ^ mix(l));
    return h;
}

}  // namespace demo
