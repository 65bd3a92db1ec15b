// The blur behind a bar or a day header of the games list (CPU time a blur),
// at scale 2: 750 pixels wide, radius 8 (a blur radius of 12 points).
//
//   BM_Blur/way/height
//       a backdrop of the given height in pixels blurred: way 0 each channel
//       on a plane of its own, 1 the channels together in SSE2's lanes (the
//       way boxBlur takes); height 128 the title bar, 90 the menu bar, 60 a
//       day header
//   BM_BackdropBlur/width/height/changes
//       a blurring view's whole drawing (BackdropBlur::draw, radius 8, the
//       light tint) over a backdrop of that many pixels: its cells read,
//       blurred and tinted, and put back scaled up; changes 1 when the
//       backdrop changes at every drawing (over a playing video), 0 when it
//       stays (the last result taken); 1334 x 88 and 1334 x 110 the replay
//       player's top and bottom bars, 88 x 340 its side panel, 750 x 128 the
//       title bar
//   BM_TintOnly/width/height
//       the tint alone laid over the same backdrop (what a tinted bar cost)

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/Blur.h"
#include "platform/ui/Color.h"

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
    BlurScratch scratch;
    if (!boxBlurWith(path, px, w, h, radius, scratch)) {
        state.SkipWithError("not on this machine");
        return;
    }
    // The cost does not depend on the pixels: each round blurs the last
    // round's result.
    for (auto _ : state) {
        boxBlurWith(path, px, w, h, radius, scratch);
        benchmark::DoNotOptimize(px.data());
    }
}

// A backdrop of colour runs in an ARGB32 picture; `shift` moves its runs.
void paintRuns(cairo_surface_t* s, int shift) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x)
            row[x] = 0xff000000u | static_cast<uint32_t>(((x + shift) / 9 * 2654435761u) ^ (y / 5 * 40503u));
    }
    cairo_surface_mark_dirty(s);
}

void BM_BackdropBlur(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const bool changes = state.range(2) != 0;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    BackdropBlur blur;
    int shift = 0;
    paintRuns(s, shift);
    for (auto _ : state) {
        // What the drawing of the backdrop leaves before the blur.
        state.PauseTiming();
        paintRuns(s, changes ? ++shift : shift);
        state.ResumeTiming();
        blur.draw(cr, Rect(0, 0, w, h), 8, Color::white(0.97, 0.6));
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

void BM_TintOnly(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    int shift = 0;
    for (auto _ : state) {
        state.PauseTiming();
        paintRuns(s, ++shift);
        state.ResumeTiming();
        cairo_set_source_rgba(cr, 0.97, 0.97, 0.97, 0.6);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        cairo_surface_flush(s);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

}  // namespace

BENCHMARK(BM_BackdropBlur)
    ->Args({1334, 88, 1})
    ->Args({1334, 110, 1})
    ->Args({88, 340, 1})
    ->Args({750, 128, 1})
    ->Args({1334, 88, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TintOnly)
    ->Args({1334, 88})
    ->Args({1334, 110})
    ->Args({88, 340})
    ->Args({750, 128})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_Blur)
    ->ArgsProduct({{static_cast<int>(BlurPath::Planes), static_cast<int>(BlurPath::Sse2)}, {128, 90, 60}})
    ->Unit(benchmark::kMicrosecond);
