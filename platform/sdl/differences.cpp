#include "platform/sdl/differences.h"

#include <algorithm>
#include <array>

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
            std::uint8_t any = 0;
            for (int x = 0; x < r.w; ++x) {
                const std::uint8_t d = before[at + std::size_t(x)] ^ after[at + std::size_t(x)];
                differs[std::size_t(x)] |= d;
                any |= d;
            }
            if (any) {
                top = std::min(top, y);
                bottom = y + 1;
            }
        }
        for (int x = 0; top < bottom && x < r.w;) {
            if (!differs[std::size_t(x)]) {
                ++x;
                continue;
            }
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
