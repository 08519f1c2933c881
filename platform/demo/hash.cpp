// The screen's hash: each row hashed by four multiply-rotate lanes over
// 64-bit words, the rows' hashes then folded in order. Rows that did not
// change since the last checkpoint keep their hash.
#include <algorithm>
#include <bit>
#include <cstring>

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

std::uint64_t row_hash(const std::uint8_t* row) {
    constexpr std::size_t kWords = device::kWidth / 8;
    static_assert(kWords % 4 == 0);
    std::uint64_t lane[4] = {1, 2, 3, 4};
    for (std::size_t i = 0; i < kWords; i += 4)
        for (std::size_t j = 0; j < 4; ++j) {
            std::uint64_t word;
            std::memcpy(&word, row + 8 * (i + j), 8);
            lane[j] = std::rotl(lane[j] + word * kPrime2, 31) * kPrime1;
        }
    std::uint64_t h = 0;
    for (std::uint64_t l : lane) h = mix(h ^ mix(l));
    return h;
}

std::uint64_t fold(const std::array<std::uint64_t, device::kHeight>& rows) {
    std::uint64_t h = 0;
    for (std::uint64_t r : rows) h = mix(h + r) * kPrime1;
    return h;
}

}  // namespace

std::uint64_t frame_hash(const std::uint8_t* pixels) {
    ScreenHash fresh;
    return fresh.of(pixels);
}

void ScreenHash::changed(std::span<const device::Rect> rects) {
    for (const device::Rect& r : rects)
        std::fill(stale_.begin() + std::clamp(r.y, 0, device::kHeight),
                  stale_.begin() + std::clamp(r.y + r.h, 0, device::kHeight), true);
}

std::uint64_t ScreenHash::of(const std::uint8_t* pixels) {
    for (int y = 0; y < device::kHeight; ++y)
        if (stale_[std::size_t(y)]) {
            rows_[std::size_t(y)] = row_hash(pixels + std::size_t(y) * device::kWidth);
            stale_[std::size_t(y)] = false;
        }
    return fold(rows_);
}

}  // namespace demo
