// The registration screen's phone field: one keystroke (a digit typed or
// deleted) regrouped by the form and the window drawn again at scale 2; and
// one password encrypted for the service.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "account/KQRSAHelper.h"
#include "account/KQRegisterViewController.h"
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

std::string testKey() { return readFile(KQ_TEST_PUBLIC_KEY).value_or(""); }

void BM_PhoneKeystrokeAndRedraw(benchmark::State& state) {
    URLLoader::setShared(std::make_shared<TableURLLoader>());
    auto window = std::make_shared<Window>(Rect(0, 0, 375, 667));
    window->makeKeyAndVisible();
    auto screen = KQRegisterViewController::initWithDismissHandler({});
    window->setRootViewController(std::make_shared<NavigationController>(screen));
    RunLoop::main().runFor(1);
    AnimationClock::finishAll();
    window->layoutIfNeeded();
    auto& phone = *screen->numberTextField;
    phone.becomeFirstResponder();
    FrameRenderer frame(2);
    frame.forceRender();

    const std::string digits = "13800138000";
    size_t typed = 0;
    bool typing = true;
    for (auto _ : state) {
        if (typing) {
            phone.insertText(std::string(1, digits[typed++]));
            if (typed == digits.size()) typing = false;
        } else {
            phone.deleteBackward();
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
        std::string text = key + std::string(static_cast<size_t>(n++ % 2), '\n');
        auto cipher = KQRSAHelper::encryptString("abc12345", text);
        benchmark::DoNotOptimize(cipher);
    }
}
BENCHMARK(BM_EncryptPasswordFreshKey)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
