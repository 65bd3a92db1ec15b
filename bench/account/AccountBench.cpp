// The registration screen's phone field: one keystroke (a digit typed or
// deleted) regrouped by the form and the window drawn again at scale 2; one
// password encrypted for the service; and the profile's photo, a 4000 x
// 3000 camera picture cut, scaled and encoded for upload.

#include <benchmark/benchmark.h>

#include <memory>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

#include "account/KQMyInfoViewController.h"
#include "account/KQRSAHelper.h"
#include "account/KQRegisterViewController.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/net/TableURLLoader.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

// A key file that cannot be read gives an empty string here, not an error.
std::string testKey() { return readFile(KQ_TEST_PUBLIC_KEY).value_or(""); }

// Times one edit plus the layout and drawing it causes. The window, the screen and the first full
// frame are made before the loop, so their cost stays out of the result.
void BM_PhoneKeystrokeAndRedraw(benchmark::State& state) {
    // Replaced before the screen is made, so the screen finds this loader as the shared one; the
    // last line of the function takes it out again.
    URLLoader::setShared(std::make_shared<TableURLLoader>());
    auto window = std::make_shared<Window>(Rect(0, 0, 375, 667));
    window->makeKeyAndVisible();
    auto screen = KQRegisterViewController::initWithDismissHandler({});
    window->setRootViewController(std::make_shared<NavigationController>(screen));
    // Lets work queued by the new screen run, then ends its animations, so that the timed frames
    // show only what the keystrokes change.
    RunLoop::main().runFor(1);
    AnimationClock::finishAll();
    window->layoutIfNeeded();
    auto& phone = *screen->numberTextField();
    phone.becomeFirstResponder();
    FrameRenderer frame(2);
    frame.forceRender();

    const std::string digits = "13800138000";
    size_t typed = 0;
    bool typing = true;
    for (auto _ : state) {
        if (typing) {
            // Types the 11 digits one per iteration and turns to deleting after the last, so typed
            // never indexes past the end.
            phone.insertText(std::string(1, digits[typed++]));
            if (typed == digits.size()) typing = false;
        } else {
            phone.deleteBackward();
            // Tests for empty text rather than counting 11 deletions, since the form regroups the
            // digits and the text may hold more than digits. Both flags are then set back, and the
            // cycle starts again at the first digit.
            if (phone.text().empty()) {
                typing = true;
                typed = 0;
            }
        }
        window->layoutIfNeeded();
        frame.renderIfNeeded();
        benchmark::DoNotOptimize(frame.surface());
    }
    state.counters["frames"] = static_cast<double>(frame.framesDrawn());
    window.reset();
    Application::shared().reset();
    URLLoader::setShared(nullptr);
}
BENCHMARK(BM_PhoneKeystrokeAndRedraw)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_EncryptPassword(benchmark::State& state) {
    // Read before the loop, so the file access is not timed.
    std::string key = testKey();
    for (auto _ : state) {
        auto cipher = KQRSAHelper::encryptString("abc12345", key);
        benchmark::DoNotOptimize(cipher);
    }
}
BENCHMARK(BM_EncryptPassword)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The same with the key read from its text every time (a new key text).
void BM_EncryptPasswordFreshKey(benchmark::State& state) {
    std::string key = testKey();
    int n = 0;
    for (auto _ : state) {
        // Adds no line break on even rounds and one on odd rounds, so two rounds in a row never
        // pass the same text although the key itself is unchanged.
        std::string text = key + std::string(static_cast<size_t>(n++ % 2), '\n');
        auto cipher = KQRSAHelper::encryptString("abc12345", text);
        benchmark::DoNotOptimize(cipher);
    }
}
BENCHMARK(BM_EncryptPasswordFreshKey)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// A camera-sized JPEG (quality 90) with detail all over, made once.
const Bytes& cameraPicture() {
    static const Bytes picture = [] {
        const int w = 4000, h = 3000;
        std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Rows lie one after another with three bytes a pixel, 36,000,000 bytes in all;
                // the cast comes first so that the product is computed in size_t.
                unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
                // The mask wraps each sum into a byte: x 40 and y 5 give 280 + 15 = 295, stored as
                // 39.
                p[0] = static_cast<unsigned char>((x * 7 + y * 3) & 0xff);
                p[1] = static_cast<unsigned char>((x ^ y) & 0xff);
                // Changes only every 16 pixels, giving blocks beside the fine detail of the other
                // two channels: x 32 and y 16 give (2 + 1) * 9 = 27.
                p[2] = static_cast<unsigned char>((x / 16 + y / 16) * 9 & 0xff);
            }
        }
        Bytes out;
        stbi_write_jpg_to_func(
            [](void* context, void* data, int size) {
                auto* bytes = static_cast<Bytes*>(context);
                auto* begin = static_cast<unsigned char*>(data);
                // The encoder hands over its output in pieces, so each one is appended; assigning
                // would keep only the last.
                bytes->insert(bytes->end(), begin, begin + size);
            },
            &out, w, h, 3, rgb.data(), 90);
        return out;
    }();
    return picture;
}

void BM_ProfilePhotoSquarePNG(benchmark::State& state) {
    // Fetched before the loop: the first use draws and encodes the whole picture, which must not
    // count as conversion time.
    const Bytes& picture = cameraPicture();
    for (auto _ : state) {
        auto png = KQMyInfoViewController::squarePhotoPNG(picture, 375);
        // A failed conversion is reported as an error, so its time is not taken for a real result.
        if (!png) state.SkipWithError("the picture did not convert");
        benchmark::DoNotOptimize(png);
    }
    state.counters["jpeg_kB"] = static_cast<double>(picture.size()) / 1024;
}
BENCHMARK(BM_ProfilePhotoSquarePNG)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The same work on a global worker, as the profile does it, while the main
// thread runs its loop: the longest wait of a task posted to the main loop
// every millisecond meanwhile (the main thread's longest block).
void BM_ProfilePhotoMainThreadBlock(benchmark::State& state) {
    const Bytes& picture = cameraPicture();
    double worst = 0;
    for (auto _ : state) {
        std::atomic<bool> done{false};
        // The worker uses done and the picture by reference, so this iteration must outlast the
        // task; waitGlobalIdle() below sees to that, as done is set while the task is still
        // finishing.
        dispatchGlobal([&] {
            auto png = KQMyInfoViewController::squarePhotoPNG(picture, 375);
            benchmark::DoNotOptimize(png);
            done = true;
        });
        while (!done) {
            auto posted = std::chrono::steady_clock::now();
            std::atomic<bool> ran{false};
            RunLoop::main().post([&] { ran = true; });
            RunLoop::main().runUntil([&] { return ran.load(); }, 1.0);
            // Counts from just before the post until the loop has returned, so it takes in both
            // the wait in the queue and the task's own short run.
            double waited =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - posted).count();
            // Kept across all iterations, not per photo: waits of 0.2, 3 and 0.5 ms leave 3 as the
            // reported figure.
            worst = std::max(worst, waited);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        waitGlobalIdle();
    }
    state.counters["main_block_max_ms"] = worst;
}
// Runs a fixed five photos; the time per iteration covers the whole conversion with the pauses
// between probes, so the counter is the figure to read.
BENCHMARK(BM_ProfilePhotoMainThreadBlock)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
