#include "platform/picture/differences.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace sdl {

namespace {

constexpr int kBand = 16;              // rows looked at together
constexpr int kGap = 16;               // equal columns that still join two runs
constexpr std::size_t kMostRuns = 32;  // a rectangle's pieces before it is sent whole

// The run `piece` joined to the one right above it with the same columns,
// if there is one among `pieces`.
bool extends_one_above(std::vector<device::Rect>& pieces, std::size_t from, const device::Rect& piece) {
    for (std::size_t i = from; i < pieces.size(); ++i) {
        device::Rect& above = pieces[i];
        if (above.x == piece.x && above.w == piece.w && above.y + above.h == piece.y) {
            above.h += piece.h;
            return true;
        }
    }
    return false;
}

// Marks in `differs` the columns of a row `w` pixels wide that differ
// (eight at a time: most do not); whether any does.
bool mark_row(const std::uint8_t* before, const std::uint8_t* after, int w, std::uint8_t* differs) {
    std::uint64_t any = 0;
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        std::uint64_t a, b, marks;
        std::memcpy(&a, before + x, 8);
        std::memcpy(&b, after + x, 8);
        if (a == b) continue;
        std::memcpy(&marks, differs + x, 8);
        marks |= a ^ b;
        std::memcpy(differs + x, &marks, 8);
        any |= a ^ b;
    }
    for (; x < w; ++x) {
        const auto d = std::uint8_t(before[x] ^ after[x]);
        differs[x] |= d;
        any |= d;
    }
    return any != 0;
}

// The first column from `x` on that differs, eight at a time; `w` if none.
int next_differing(const std::uint8_t* differs, int x, int w) {
    for (std::uint64_t word; x + 8 <= w; x += 8) {
        std::memcpy(&word, differs + x, 8);
        if (word) break;
    }
    while (x < w && !differs[x]) ++x;
    return x;
}

}  // namespace

void append_differences(const std::uint8_t* before, const std::uint8_t* after, const device::Rect& r,
                        std::vector<device::Rect>& out) {
    const std::size_t from = out.size();
    std::array<std::uint8_t, device::kWidth> differs;
    for (int band = r.y; band < r.y + r.h; band += kBand) {
        const int end = std::min(band + kBand, r.y + r.h);
        std::fill_n(differs.begin(), r.w, std::uint8_t(0));
        int top = end, bottom = band;  // the band's rows that differ, from top to bottom - 1
        for (int y = band; y < end; ++y) {
            const std::size_t at = std::size_t(y) * device::kWidth + std::size_t(r.x);
            if (mark_row(before + at, after + at, r.w, differs.data())) {
                top = std::min(top, y);
                bottom = y + 1;
            }
        }
        if (top == bottom) continue;
        for (int x = next_differing(differs.data(), 0, r.w); x < r.w; x = next_differing(differs.data(), x, r.w)) {
            int last = x;  // the run's last differing column
            for (int next = x + 1; next < r.w && next <= last + kGap; ++next)
                if (differs[std::size_t(next)]) last = next;
            const device::Rect piece{r.x + x, top, last - x + 1, bottom - top};
            if (!extends_one_above(out, from, piece)) out.push_back(piece);
            if (out.size() - from > kMostRuns) {
                out.resize(from);
                out.push_back(r);
                return;
            }
            x = last + 1;
        }
    }
}

}  // namespace sdl
