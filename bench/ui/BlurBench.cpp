// The blur behind a bar or a day header of the games list (CPU time a blur),
// at scale 2: 750 pixels wide, radius 8 (a blur radius of 12 points).
//
//   BM_Blur/way/height
//       a backdrop of the given height in pixels blurred: way 0 each channel
//       on a plane of its own, 1 the channels together in SSE2's lanes (the
//       way boxBlur takes); height 128 the title bar, 90 the menu bar, 60 a
//       day header

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/Blur.h"

using namespace platform;

namespace {

void BM_Blur(benchmark::State& state) {
    const auto path = static_cast<BlurPath>(state.range(0));
    const int w = 750, h = static_cast<int>(state.range(1)), radius = 8;
    // Rows of colour runs, as a list's rows and stripes give.
    std::mt19937 rng(1);
    std::vector<uint32_t> source(static_cast<size_t>(w) * h);
    uint32_t run = 0xff202020;
    for (auto& v : source) {
        if (rng() % 40 == 0) run = rng() | 0xff000000u;
        v = run;
    }
    std::vector<uint32_t> px = source;
    if (!boxBlurWith(path, px, w, h, radius)) {
        state.SkipWithError("not on this machine");
        return;
    }
    // The cost does not depend on the pixels: each round blurs the last
    // round's result.
    for (auto _ : state) {
        boxBlurWith(path, px, w, h, radius);
        benchmark::DoNotOptimize(px.data());
    }
}

}  // namespace

BENCHMARK(BM_Blur)
    ->ArgsProduct({{static_cast<int>(BlurPath::Planes), static_cast<int>(BlurPath::Sse2)}, {128, 90, 60}})
    ->Unit(benchmark::kMicrosecond);
