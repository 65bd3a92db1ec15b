/*
 * Prepares the process-wide state a screen benchmark runs on and keeps the run loop turning by
 * hand, since no application loop does it here. A stack's service member is built before its
 * constructor body, so the table loader is already shared when the first screens load. The
 * scrolling loop only works out offsets and leaves layout and drawing to drawFrames.
 */
#include "bench/support/BenchScreens.h"

#include <cstdlib>

#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "shell/KQRootViewController.h"

using namespace platform;

namespace kqbench {

void useFreshDataFolder(const std::string& name) {
    std::string folder = "/tmp/kq-bench-" + name + "-XXXXXX";
    // mkdtemp writes the folder's final name over the X's in place, so setDataDir gets the real
    // path; the reload must follow it. On failure the defaults stay as they were.
    if (mkdtemp(folder.data())) {
        Paths::setDataDir(folder);
        UserDefaults::standard().reload();
    }
}

TableService::TableService() {
    Settings::shared().set("api.base", kApiBase);
    URLLoader::setShared(loader);
}

// Leaves no shared loader rather than the previous one, so two services must not overlap.
TableService::~TableService() { URLLoader::setShared(nullptr); }

void TableService::answer(const std::string& path, const Json& body) const {
    TableURLLoader::Answer a;
    a.body = body.dump();
    loader->answer(std::string(kApiBase) + path, a);
}

PhoneStack::PhoneStack(const std::string& dataFolder, bool black) {
    if (!dataFolder.empty()) useFreshDataFolder(dataFolder);
    if (black) window->setBackgroundColor(Color::black());
    navigation = std::make_shared<NavigationController>(host);
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    RunLoop::main().runOnce();
}

void showBare(View& into, KQRootViewController& screen) {
    into.addSubview(screen.view());
    RunLoop::main().runOnce();
    screen.removeErrorView();
    screen.removeActivityView();
}

void scrollFrames(benchmark::State& state, Window& window, FrameRenderer& frame, ScrollView& list, double step) {
    const double top = list.minimumContentOffset().y;
    const double end = list.maximumContentOffset().y;
    double y = top;
    drawFrames(state, window, frame, [&] {
        y += step;
        // Past the end it jumps straight to the top, so no frame overshoots.
        if (y > end) y = top;
        list.setContentOffset({0, y});
    });
}

}  // namespace kqbench
