// Converting colour indices to the window's pixels, per scale: the whole
// frame, and a play tick's rectangles.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/sdl/convert.h"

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

}  // namespace
