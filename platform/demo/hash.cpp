// The screen's hash. Version 2: the sum of a hash of each 64-bit word and
// its place, so that a changed word costs two word hashes. Version 1: each
// row's tiles of 64 pixels hashed by four multiply-rotate lanes over 64-bit
// words, the tiles' hashes folded into the row's and the rows' into the
// screen's; tiles that did not change keep their hash, and so do rows with
// no changed tile, and the fold over the rows starts again only at the
// first row that changed. Either way only the strips of 16 pixels that
// frames told as changed are looked at, and pixels as last hashed are left
// alone.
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

std::uint64_t fold_step(std::uint64_t h, std::uint64_t part) { return mix(h + part) * kPrime1; }

std::uint64_t word_hash(std::size_t place, std::uint64_t word) { return mix((word + place * kPrime1) * kPrime2); }

std::uint64_t word_at(const std::uint8_t* pixels, std::size_t place) {
    std::uint64_t word;
    std::memcpy(&word, pixels + 8 * place, 8);
    return word;
}

// Whether `words` words from `a` and `b` differ: no call, and no branch a word.
bool differ(const std::uint8_t* a, const std::uint8_t* b, std::size_t words) {
    std::uint64_t differs = 0;
    for (std::size_t i = 0; i < words; ++i) differs |= word_at(a, i) ^ word_at(b, i);
    return differs != 0;
}

// The hashes of N tiles, their chains side by side so that they overlap.
template <std::size_t N>
void tile_hashes(const std::uint8_t* const* tile, std::uint64_t* out) {
    constexpr std::size_t kWords = ScreenHash::kTile / 8;
    static_assert(kWords % 4 == 0);
    std::uint64_t lane[N][4];
#pragma GCC unroll 16
    for (std::size_t k = 0; k < N; ++k)
#pragma GCC unroll 4
        for (std::size_t j = 0; j < 4; ++j) lane[k][j] = j + 1;
#pragma GCC unroll 4
    for (std::size_t i = 0; i < kWords; i += 4)
#pragma GCC unroll 4
        for (std::size_t j = 0; j < 4; ++j)
#pragma GCC unroll 4
            for (std::size_t k = 0; k < N; ++k) {
                std::uint64_t word;
                std::memcpy(&word, tile[k] + 8 * (i + j), 8);
                lane[k][j] = std::rotl(lane[k][j] + word * kPrime2, 31) * kPrime1;
            }
    std::uint64_t h[N] = {};
#pragma GCC unroll 4
    for (std::size_t j = 0; j < 4; ++j)
#pragma GCC unroll 4
        for (std::size_t k = 0; k < N; ++k) h[k] = mix(h[k] ^ mix(lane[k][j]));
    for (std::size_t k = 0; k < N; ++k) out[k] = h[k];
}

// The folds of N lists of `length` hashes each, `stride` apart, side by side.
template <std::size_t N>
void folds(const std::uint64_t* const* lists, std::size_t length, std::uint64_t* out) {
    std::uint64_t h[N] = {};
    for (std::size_t i = 0; i < length; ++i)
#pragma GCC unroll 4
        for (std::size_t k = 0; k < N; ++k) h[k] = fold_step(h[k], lists[k][i]);
    for (std::size_t k = 0; k < N; ++k) out[k] = h[k];
}

// Runs `batch<4>` over groups of four of `count` items, then `batch<1>` over the rest.
template <typename Batch>
void in_fours(std::size_t count, Batch batch) {
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) batch.template operator()<4>(i);
    for (; i < count; ++i) batch.template operator()<1>(i);
}

}  // namespace

std::uint64_t frame_hash(const std::uint8_t* pixels, int version) {
    ScreenHash fresh(version);
    return fresh.of(pixels);
}

void ScreenHash::changed(std::span<const device::Rect> rects) {
    for (const device::Rect& r : rects) {
        if (r.w <= 0 || r.h <= 0) continue;
        const int x0 = std::clamp(r.x, 0, device::kWidth - 1) / int(kStrip);
        const int x1 = std::clamp(r.x + r.w - 1, 0, device::kWidth - 1) / int(kStrip);
        const std::uint64_t strips = ((std::uint64_t(2) << x1) - 1) & ~((std::uint64_t(1) << x0) - 1);
        for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, device::kHeight); ++y) stale_[std::size_t(y)] |= strips;
    }
}

std::uint64_t ScreenHash::of(const std::uint8_t* pixels) { return version_ == 1 ? tiles_of(pixels) : words_of(pixels); }

// The words that differ from those last hashed are found in two passes
// with no branch a word, the stale strips that differ and then their words
// that do; only those are hashed, once each, since the hash of the word
// each replaces is kept.
std::uint64_t ScreenHash::words_of(const std::uint8_t* pixels) {
    if (fresh_) {
        std::memcpy(hashed_.data(), pixels, hashed_.size());
        for (std::size_t i = 0; i < kWords; ++i) sum_ += word_hashes_[i] = word_hash(i, word_at(pixels, i));
        stale_.fill(0);
        fresh_ = false;
        return sum_;
    }
    constexpr std::size_t kStripWords = kStrip / 8;
    const std::uint8_t* kept = hashed_.data();
    std::size_t strips = 0;
    for (std::size_t y = 0; y < std::size_t(device::kHeight); ++y) {
        // A run of stale strips at a time; adding its lowest bit clears it.
        for (std::uint64_t stale = stale_[y]; stale; stale &= stale + (std::uint64_t(1) << std::countr_zero(stale))) {
            const auto from = std::size_t(std::countr_zero(stale));
            const auto to = from + std::size_t(std::countr_one(stale >> from));
            const std::size_t end = (y * device::kWidth + to * kStrip) / 8;
            for (std::size_t w = (y * device::kWidth + from * kStrip) / 8; w < end; w += kStripWords) {
                todo_strips_[strips] = std::uint16_t(w);
                strips += differ(kept + 8 * w, pixels + 8 * w, kStripWords);
            }
        }
        stale_[y] = 0;
    }
    std::size_t words = 0;
    for (std::size_t i = 0; i < strips; ++i)
        for (std::size_t k = 0, first = todo_strips_[i]; k < kStripWords; ++k) {
            todo_words_[words] = std::uint16_t(first + k);
            words += word_at(kept, first + k) != word_at(pixels, first + k);
        }
    std::uint64_t sum = sum_;
    for (std::size_t i = 0; i < words; ++i) {
        const std::size_t w = todo_words_[i];
        const std::uint64_t is = word_at(pixels, w), hash = word_hash(w, is);
        sum += hash - word_hashes_[w];
        word_hashes_[w] = hash;
        std::memcpy(&hashed_[8 * w], &is, 8);
    }
    return sum_ = sum;
}

// The tiles, then the rows, are hashed four at a time.
std::uint64_t ScreenHash::tiles_of(const std::uint8_t* pixels) {
    constexpr std::uint64_t kTileStrips = (1u << (kTile / kStrip)) - 1;  // a tile's strips, from its first
    std::size_t tiles = 0, rows = 0;
    for (std::size_t y = 0; y < std::size_t(device::kHeight); ++y) {
        if (!stale_[y]) continue;
        const std::size_t before = tiles;
        for (std::size_t t = 0; t < kTiles; ++t) {
            const std::size_t at = y * device::kWidth + t * kTile;
            if (!((stale_[y] >> (t * kTile / kStrip)) & kTileStrips)) continue;
            if (!fresh_ && !differ(&hashed_[at], pixels + at, kTile / 8)) continue;
            std::memcpy(&hashed_[at], pixels + at, kTile);
            todo_tiles_[tiles++] = std::uint16_t(y * kTiles + t);
        }
        stale_[y] = 0;
        if (tiles != before) todo_rows_[rows++] = std::uint16_t(y);
    }
    in_fours(tiles, [&]<std::size_t N>(std::size_t i) {
        const std::uint8_t* tile[N];
        std::uint64_t hash[N];
        for (std::size_t k = 0; k < N; ++k) tile[k] = &hashed_[std::size_t(todo_tiles_[i + k]) * kTile];
        tile_hashes<N>(tile, hash);
        for (std::size_t k = 0; k < N; ++k) tiles_[todo_tiles_[i + k]] = hash[k];
    });
    in_fours(rows, [&]<std::size_t N>(std::size_t i) {
        const std::uint64_t* list[N];
        std::uint64_t hash[N];
        for (std::size_t k = 0; k < N; ++k) list[k] = &tiles_[std::size_t(todo_rows_[i + k]) * kTiles];
        folds<N>(list, kTiles, hash);
        for (std::size_t k = 0; k < N; ++k) rows_[todo_rows_[i + k]] = hash[k];
    });
    const std::size_t from = fresh_ ? 0 : rows ? todo_rows_[0] : std::size_t(device::kHeight);
    for (std::size_t y = from; y < std::size_t(device::kHeight); ++y) folded_[y + 1] = fold_step(folded_[y], rows_[y]);
    fresh_ = false;
    return folded_[device::kHeight];
}

}  // namespace demo
