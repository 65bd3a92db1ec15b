#pragma once
// What the screens' benchmarks share: a data folder of their own, the
// service answered in-process from a table, a phone-sized window over a
// navigation stack, a list screen shown bare, and the loops that draw a
// frame each iteration.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/net/TableURLLoader.h"
#include "platform/render/FrameRenderer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

class KQRootViewController;

namespace kqbench {

// The service's address in the benchmarks; nothing listens there, the
// table loader answers.
constexpr const char* kApiBase = "http://127.0.0.1:9/api/";

// A data folder of its own, /tmp/kq-bench-<name>-XXXXXX, for the user
// defaults: what the screens write starts empty, as on a fresh installation.
void useFreshDataFolder(const std::string& name);

// The service at kApiBase answered from a table: the settings point at it
// and its loader is the shared one while this lives.
struct TableService {
    TableService();
    ~TableService();
    TableService(const TableService&) = delete;
    TableService& operator=(const TableService&) = delete;

    // `body` as the answer of "Service/method" `path`.
    void answer(const std::string& path, const platform::Json& body) const;

    std::shared_ptr<platform::TableURLLoader> loader = std::make_shared<platform::TableURLLoader>();
};

// A phone-sized window (375 x 667), key and visible, whose root is a
// navigation stack with its bar hidden over an empty screen (`host`), the
// service answered from a table (`service`); the run loop turned once.
// `dataFolder`: the name of a fresh data folder (useFreshDataFolder; empty:
// none). `black`: the window is black behind the screens.
struct PhoneStack {
    explicit PhoneStack(const std::string& dataFolder = "", bool black = true);

    TableService service;
    std::shared_ptr<platform::Window> window = std::make_shared<platform::Window>(platform::Rect(0, 0, 375, 667));
    std::shared_ptr<platform::ViewController> host = std::make_shared<platform::ViewController>();
    std::shared_ptr<platform::NavigationController> navigation;
};

// A list screen's view put straight into `into` (a window or a screen's
// view), the run loop turned once and its loading and error views taken
// away: the rows are then put in directly.
void showBare(platform::View& into, KQRootViewController& screen);

// Each iteration: `change`, then `window` laid out and drawn whole by
// `frame`.
template <typename Change>
void drawFrames(benchmark::State& state, platform::Window& window, platform::FrameRenderer& frame, Change&& change) {
    for (auto _ : state) {
        change();
        window.layoutIfNeeded();
        frame.forceRender();
        benchmark::DoNotOptimize(frame.surface());
    }
}

// drawFrames with `list` scrolled `step` points further each iteration, from
// its top to its end and round again.
void scrollFrames(benchmark::State& state, platform::Window& window, platform::FrameRenderer& frame,
                  platform::ScrollView& list, double step);

}  // namespace kqbench
