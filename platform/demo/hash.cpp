// The screen's hash: each row's tiles of 64 pixels hashed by four
// multiply-rotate lanes over 64-bit words, the tiles' hashes folded into the
// row's and the rows' into the screen's. Tiles that did not change since the
// last checkpoint keep their hash, and so do rows with no changed tile.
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

std::uint64_t tile_hash(const std::uint8_t* tile) {
    constexpr std::size_t kWords = ScreenHash::kTile / 8;
    static_assert(kWords % 4 == 0);
    std::uint64_t lane[4] = {1, 2, 3, 4};
    for (std::size_t i = 0; i < kWords; i += 4)
        for (std::size_t j = 0; j < 4; ++j) {
            std::uint64_t word;
            std::memcpy(&word, tile + 8 * (i + j), 8);
            lane[j] = std::rotl(lane[j] + word * kPrime2, 31) * kPrime1;
        }
    std::uint64_t h = 0;
    for (std::uint64_t l : lane) h = mix(h ^ mix(l));
    return h;
}

std::uint64_t fold(std::span<const std::uint64_t> hashes) {
    std::uint64_t h = 0;
    for (std::uint64_t part : hashes) h = mix(h + part) * kPrime1;
    return h;
}

}  // namespace

std::uint64_t frame_hash(const std::uint8_t* pixels) {
    ScreenHash fresh;
    return fresh.of(pixels);
}

void ScreenHash::changed(std::span<const device::Rect> rects) {
    for (const device::Rect& r : rects) {
        if (r.w <= 0 || r.h <= 0) continue;
        const int x0 = std::clamp(r.x, 0, device::kWidth - 1) / kTile;
        const int x1 = std::clamp(r.x + r.w - 1, 0, device::kWidth - 1) / kTile;
        for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, device::kHeight); ++y)
            for (int t = x0; t <= x1; ++t) stale_[std::size_t(y * kTiles + t)] = true;
    }
}

std::uint64_t ScreenHash::of(const std::uint8_t* pixels) {
    for (std::size_t y = 0; y < std::size_t(device::kHeight); ++y) {
        bool row_stale = false;
        for (std::size_t t = 0; t < kTiles; ++t) {
            const std::size_t i = y * kTiles + t;
            if (!stale_[i]) continue;
            tiles_[i] = tile_hash(pixels + y * device::kWidth + t * kTile);
            stale_[i] = false;
            row_stale = true;
        }
        if (row_stale) rows_[y] = fold(std::span(tiles_).subspan(y * kTiles, kTiles));
    }
    return fold(rows_);
}

}  // namespace demo
