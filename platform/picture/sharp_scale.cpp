#include "platform/picture/sharp_scale.h"

#include <algorithm>
#include <cstring>

namespace sdl {

namespace {

// `a` and `b` mixed byte by byte, `weight` 256ths of `b`.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, unsigned weight) {
    const unsigned keep = 256 - weight;
    const std::uint32_t even =
        (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight + 0x00800080u) >> 8) & 0x00FF00FFu;
    const std::uint32_t odd =
        ((((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight + 0x00800080u)) & 0xFF00FF00u;
    return even | odd;
}

}  // namespace

int SharpScale::factor(int size, int screen) {
    if (size >= 2 * screen) return size / screen;
    if (size <= screen) return 1;
    // Between 1 and 2 times, a screen pixel's centre lies at least
    // (size / screen - 1) / 2 picture pixels from its edges; the smoothing
    // reaches half a pixel of the first step, size / screen / factor / 2.
    return (size + (size - screen) - 1) / (size - screen);
}

// Bilinear sampling of the whole-factor image, pixel centres on pixel
// centres, in exact integer arithmetic: picture pixel j samples the large
// image at ((2j + 1) * large - size) / (2 * size) in its pixels' centres.
std::vector<SharpScale::Tap> SharpScale::taps(int size, int screen) {
    const std::int64_t k = factor(size, screen), large = std::int64_t(screen) * k, den = 2 * std::int64_t(size);
    std::vector<Tap> out(static_cast<std::size_t>(size));
    for (int j = 0; j < size; ++j) {
        const std::int64_t num = (2 * std::int64_t(j) + 1) * large - size;
        const std::int64_t left = num >= 0 ? num / den : -((-num + den - 1) / den);
        const std::int64_t rest = num - left * den;  // 0 <= rest < den
        const std::int64_t a = std::clamp<std::int64_t>(left, 0, large - 1) / k;
        const std::int64_t b = std::clamp<std::int64_t>(left + 1, 0, large - 1) / k;
        const std::int64_t weight = a == b ? 0 : (rest * 256 + size) / den;
        if (weight >= 256)
            out[std::size_t(j)] = {std::uint16_t(b), 0};
        else
            out[std::size_t(j)] = {std::uint16_t(a), std::uint16_t(weight)};
    }
    return out;
}

std::vector<SharpScale::Span> SharpScale::spans(const std::vector<Tap>& of, int screen) {
    std::vector<Span> out(std::size_t(screen), Span{int(of.size()), -1});
    for (int j = 0; j < int(of.size()); ++j) {
        const Tap t = of[std::size_t(j)];
        for (int s = t.first; s <= t.first + (t.weight ? 1 : 0); ++s) {
            Span& span = out[std::size_t(s)];
            span.first = std::min(span.first, j);
            span.last = std::max(span.last, j);
        }
    }
    return out;
}

SharpScale::SharpScale(int width, int height)
    : columns_(taps(std::max(width, 1), device::kWidth)),
      rows_(taps(std::max(height, 1), device::kHeight)),
      column_spans_(spans(columns_, device::kWidth)),
      row_spans_(spans(rows_, device::kHeight)) {
    for (int x = 0; x < int(columns_.size()); ++x)
        if (columns_[std::size_t(x)].weight) mixed_columns_.push_back(x);
}

device::Rect SharpScale::touched(const device::Rect& r) const {
    auto reach = [](const std::vector<Span>& spans, int from, int count, int& first, int& end) {
        first = 1 << 30;
        end = 0;
        const int lo = std::max(from, 0), hi = std::min(from + count, int(spans.size()));
        for (int s = lo; s < hi; ++s) {
            first = std::min(first, spans[std::size_t(s)].first);
            end = std::max(end, spans[std::size_t(s)].last + 1);
        }
        if (end <= first) first = end = 0;
    };
    int x0, x1, y0, y1;
    reach(column_spans_, r.x, r.w, x0, x1);
    reach(row_spans_, r.y, r.h, y0, y1);
    if (x1 == x0 || y1 == y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Every column from its first screen pixel, then the mixed ones mixed: no
// branch in the first loop, none to guess in the second.
const std::uint32_t* SharpScale::row(const std::uint8_t* frame, const Palette& palette, const device::Rect& area, int y,
                                     int slot) {
    std::uint32_t* out = scratch_[slot].data();
    const std::uint8_t* in = frame + std::size_t(y) * device::kWidth;
    const Tap* taps = columns_.data() + area.x;
    for (int x = 0; x < area.w; ++x) out[x] = palette[in[taps[x].first] & 15];
    const auto from = std::lower_bound(mixed_columns_.begin(), mixed_columns_.end(), area.x);
    for (auto m = from; m != mixed_columns_.end() && *m < area.x + area.w; ++m) {
        const Tap t = columns_[std::size_t(*m)];
        std::uint32_t& pixel = out[*m - area.x];
        pixel = mix(pixel, palette[in[t.first + 1] & 15], t.weight);
    }
    scratch_row_[slot] = y;
    return out;
}

void SharpScale::draw(const std::uint8_t* frame, const Palette& palette, const device::Rect& area, std::uint8_t* out,
                      int pitch) {
    if (area.w <= 0 || area.h <= 0) return;
    for (auto& s : scratch_) s.resize(std::size_t(area.w));
    scratch_row_[0] = scratch_row_[1] = -1;
    // The screen row wanted, widened once: rows are wanted in order, so the
    // older of the two kept is the one to replace.
    auto widened = [&](int y) {
        for (int slot = 0; slot < 2; ++slot)
            if (scratch_row_[slot] == y) return static_cast<const std::uint32_t*>(scratch_[slot].data());
        return row(frame, palette, area, y, scratch_row_[0] < scratch_row_[1] ? 0 : 1);
    };
    for (int y = area.y; y < area.y + area.h; ++y) {
        const Tap t = rows_[std::size_t(y)];
        auto* to = reinterpret_cast<std::uint32_t*>(out + std::size_t(y) * pitch) + area.x;
        const std::uint32_t* top = widened(t.first);
        if (!t.weight) {
            std::memcpy(to, top, std::size_t(area.w) * sizeof(std::uint32_t));
            continue;
        }
        const std::uint32_t* bottom = widened(t.first + 1);  // replaces the row before `top`
        for (int x = 0; x < area.w; ++x) to[x] = mix(top[x], bottom[x], t.weight);
    }
}

}  // namespace sdl
