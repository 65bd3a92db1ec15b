// The cost of one video picture on its way to the screen (CPU time a
// picture; the 1280 x 720 picture of the engine benchmark's file).
//
//   BM_PictureConvert/converter/width/height
//       a 1280 x 720 4:2:0 picture converted to 32-bit pixels of the given
//       size: 0 the engine's converter (the one it chooses for the size),
//       1 libyuv alone (planes scaled bilinearly, box when reducing, then
//       converted), 2 swscale alone (the flags the engine gives it)
//   BM_PictureRedraw/area/screen
//       a new picture handed to the player's view and the screen drawn:
//       area 0 the whole screen each time (as before), 1 only what changed;
//       screen 0 the full-screen player (landscape, 1334 x 750 pixels),
//       1 the half-screen player (375 x 211 points at the top of the
//       portrait screen) with a caption over the picture

#include <benchmark/benchmark.h>
#include <libyuv/convert_argb.h>
#include <libyuv/scale.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "playback/KelvoMediaPlayerView.h"
#include "engine/PictureConverter.h"
#include "engine/VideoSink.h"

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

using namespace platform;

namespace {

// A 1280 x 720 picture with detail in every plane.
struct SourcePicture {
    static constexpr int kWidth = 1280, kHeight = 720;
    std::vector<uint8_t> y, u, v;
    engine::PicturePlanes planes;
    SourcePicture() : y(size_t(kWidth) * kHeight), u(size_t(kWidth / 2) * (kHeight / 2)), v(u.size()) {
        uint32_t seed = 12345;
        auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 24; };
        for (int j = 0; j < kHeight; ++j)
            for (int i = 0; i < kWidth; ++i) y[size_t(j) * kWidth + i] = uint8_t((i + 2 * j + (next() & 31)) & 255);
        for (size_t i = 0; i < u.size(); ++i) {
            u[i] = uint8_t(next());
            v[i] = uint8_t(next());
        }
        planes.format = AV_PIX_FMT_YUV420P;
        planes.width = kWidth;
        planes.height = kHeight;
        planes.data[0] = y.data();
        planes.data[1] = u.data();
        planes.data[2] = v.data();
        planes.linesize[0] = kWidth;
        planes.linesize[1] = planes.linesize[2] = kWidth / 2;
    }
};

void BM_PictureConvert(benchmark::State& state) {
    const int which = int(state.range(0)), dw = int(state.range(1)), dh = int(state.range(2));
    SourcePicture src;
    std::vector<uint8_t> out(size_t(dw) * 4 * dh);
    engine::PictureConverter converter;
    // libyuv alone: the planes scaled, then converted.
    const int cw = (dw + 1) / 2, ch = (dh + 1) / 2;
    std::vector<uint8_t> scaled(size_t(dw) * dh + 2 * size_t(cw) * ch);
    // swscale alone.
    const bool same = dw == src.kWidth && dh == src.kHeight;
    const bool larger = dw >= src.kWidth && dh >= src.kHeight;
    SwsContext* sws = sws_getCachedContext(nullptr, src.kWidth, src.kHeight, AV_PIX_FMT_YUV420P, dw, dh,
                                           AV_PIX_FMT_BGRA,
                                           same     ? SWS_POINT
                                           : larger ? SWS_FAST_BILINEAR
                                                    : SWS_BILINEAR,
                                           nullptr, nullptr, nullptr);
    auto once = [&] {
        if (which == 0) {
            converter.convert(src.planes, out.data(), dw * 4, dw, dh);
        } else if (which == 1) {
            const uint8_t *y = src.planes.data[0], *u = src.planes.data[1], *v = src.planes.data[2];
            int ys = src.planes.linesize[0], cs = src.planes.linesize[1];
            if (!same) {
                uint8_t *sy = scaled.data(), *su = sy + size_t(dw) * dh, *sv = su + size_t(cw) * ch;
                libyuv::I420Scale(y, ys, u, cs, v, cs, src.kWidth, src.kHeight, sy, dw, su, cw, sv, cw, dw, dh,
                                  larger ? libyuv::kFilterBilinear : libyuv::kFilterBox);
                y = sy, u = su, v = sv, ys = dw, cs = cw;
            }
            libyuv::I420ToARGBMatrix(y, ys, u, cs, v, cs, out.data(), dw * 4, &libyuv::kYuvI601Constants, dw, dh);
        } else {
            uint8_t* dst[4] = {out.data(), nullptr, nullptr, nullptr};
            int dstStride[4] = {dw * 4, 0, 0, 0};
            sws_scale(sws, src.planes.data, src.planes.linesize, 0, src.kHeight, dst, dstStride);
        }
    };
    once();
    for (auto _ : state) {
        once();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["libyuv"] = which == 1 || (which == 0 && engine::pictureConverterFor(AV_PIX_FMT_YUV420P, src.kWidth,
                                                                                        src.kHeight, dw, dh) ==
                                                                engine::PictureConverterKind::Libyuv);
    sws_freeContext(sws);
}
BENCHMARK(BM_PictureConvert)
    ->ArgNames({"converter", "width", "height"})
    ->ArgsProduct({{0, 1, 2}, {1334}, {750}})
    ->Args({0, 1280, 720})
    ->Args({1, 1280, 720})
    ->Args({2, 1280, 720})
    ->Args({0, 750, 422})
    ->Args({1, 750, 422})
    ->Args({2, 750, 422})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_PictureRedraw(benchmark::State& state) {
    const bool area = state.range(0) != 0, half = state.range(1) != 0;
    RunLoop::main().bindToCurrentThread();
    Application::shared().reset();
    auto window = std::make_shared<Window>();
    window->setRootViewController(std::make_shared<ViewController>());
    window->makeKeyAndVisible();
    if (!half) Application::shared().setDeviceOrientation(DeviceOrientationLandscapeLeft);
    auto root = window->rootViewController()->view();
    root->setBackgroundColor(Color::white());
    auto view = KelvoMediaPlayerView::create();
    view->setFrame(half ? Rect{0, 0, 375, 211} : Application::shared().screenBounds());
    root->addSubview(view);
    auto caption = std::make_shared<View>(Rect{0, half ? 181.0 : 345.0, 375, 30});
    caption->setBackgroundColor(Color::rgb(0, 0, 0, 0.5));
    root->addSubview(caption);
    FrameRenderer renderer(2);
    renderer.forceRender();

    // Two pictures of the size the view asks for, handed over in turn.
    engine::VideoFormat format{1280, 720, 16.0 / 9};
    int w = 0, h = 0;
    view->sink()->requestedSize(format, &w, &h);
    std::shared_ptr<engine::VideoFrame> pictures[2];
    for (int i = 0; i < 2; ++i) {
        pictures[i] = std::make_shared<engine::VideoFrame>();
        pictures[i]->width = w;
        pictures[i]->height = h;
        pictures[i]->stride = w * 4;
        pictures[i]->aspect = format.aspect;
        pictures[i]->pixels.assign(size_t(w) * 4 * h, uint8_t(40 + 100 * i));
    }
    int n = 0;
    auto once = [&] {
        view->sink()->displayFrame(pictures[n++ & 1]);
        RunLoop::main().runOnce(0);  // the view's redraw request
        if (area) {
            renderer.renderIfNeeded();
        } else {
            renderer.forceRender();
        }
    };
    for (int i = 0; i < 3; ++i) once();
    for (auto _ : state) once();
    Rect drawn = renderer.lastDrawnPixels();
    state.counters["drawn_pixels"] = drawn.width() * drawn.height();
    window->setHidden(true);
    Application::shared().reset();
}
BENCHMARK(BM_PictureRedraw)
    ->ArgNames({"area", "screen"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
