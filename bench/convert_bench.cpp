// Converting colour indices to the window's pixels, per scale: the whole
// frame, and a play tick's rectangles; the sharp fill likewise.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/picture/convert.h"
#include "platform/picture/sharp_scale.h"

namespace {

void BM_ConvertWholeFrame(benchmark::State& state) {
    const int scale = int(state.range(0));
    std::vector<std::uint8_t> frame(device::kWidth * device::kHeight, 9);
    const int pitch = device::kWidth * scale * 4;
    std::vector<std::uint8_t> out(std::size_t(pitch) * device::kHeight * scale);
    sdl::Palette palette{};
    for (auto _ : state) {
        sdl::convert(frame.data(), {0, 0, device::kWidth, device::kHeight}, palette, scale, out.data(), pitch);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(out.size()));
}
BENCHMARK(BM_ConvertWholeFrame)->DenseRange(1, 4);

// The sharp fill of a 1366x768 laptop (1024x768), a 1280x800 handheld
// (1066x800) and a 1920x1080 screen (1440x1080): the whole frame, and the
// rectangles of a play tick (three balls, the figure, the status line).
const int kFills[][2] = {{1024, 768}, {1066, 800}, {1440, 1080}};

void BM_SharpFill(benchmark::State& state) {
    const int w = kFills[state.range(0)][0], h = kFills[state.range(0)][1];
    const bool tick = state.range(1) != 0;
    std::vector<std::uint8_t> frame(device::kWidth * device::kHeight);
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = std::uint8_t(i * 7 % 16);
    std::vector<std::uint8_t> out(std::size_t(w) * 4 * h);
    sdl::Palette palette{};
    for (int i = 0; i < 16; ++i) palette[i] = 0x01010101u * std::uint32_t(i * 17);
    sdl::SharpScale scale(w, h);
    const std::vector<device::Rect> changed = tick ? std::vector<device::Rect>{{100, 100, 142, 142},
                                                                               {300, 200, 102, 102},
                                                                               {500, 300, 42, 42},
                                                                               {200, 400, 22, 37},
                                                                               {0, 0, 160, 8}}
                                                   : std::vector<device::Rect>{{0, 0, device::kWidth, device::kHeight}};
    for (auto _ : state) {
        for (const device::Rect& r : changed) scale.draw(frame.data(), palette, scale.touched(r), out.data(), w * 4);
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(w) + "x" + std::to_string(h) + (tick ? " tick" : " whole"));
}
BENCHMARK(BM_SharpFill)->ArgsProduct({{0, 1, 2}, {0, 1}});

}  // namespace
