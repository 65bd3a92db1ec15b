/*
 * Gives the test player its view, layout and release, and the ways it reports an ending to the
 * detail. Both back actions first look for a presented screen from host upwards; if there is one,
 * the handler runs when the dismissal completes, otherwise at once. A playback failure calls the
 * handler directly with an error. The host is a plain pointer, not owned, and must outlive its use
 * here.
 */
#include "tests/game_detail/TestLivePlayer.h"

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using namespace platform;

namespace {

// Whether `host` (or a screen holding it) presents a screen.
bool presents(ViewController* host) {
    // A null host skips the loop and counts as presenting nothing.
    for (auto* p = host; p; p = p->parentViewController())
        if (p->presentedViewController()) return true;
    return false;
}

}  // namespace

void TestLivePlayer::loadView() {
    auto root = std::make_shared<View>(Rect(0, 0, 375, 210));
    root->setBackgroundColor(Color(0.1, 0.3, 0.1, 1));
    root->addSubview(std::make_shared<Label>(Rect(10, 10, 200, 20)));
    setView(root);
}

void TestLivePlayer::resizeFrame(const Rect& frame, bool isFullScreen) {
    lastFrame = frame;
    fullScreen_ = isFullScreen;
    view()->setFrame(frame);
}

void TestLivePlayer::releaseResource() {
    released = true;
    playing_ = false;
}

void TestLivePlayer::doBackWithDismissHandler(DismissHandler handler) {
    fullScreen_ = false;
    auto* presenter = host;
    if (presents(presenter)) {
        presenter->dismissViewControllerAnimated(false, [handler] {
            if (handler) handler(nullptr, std::nullopt, std::nullopt);
        });
    } else if (handler) {
        handler(nullptr, std::nullopt, std::nullopt);
    }
}

void TestLivePlayer::backToHalfScreen(const Event& event, const std::string& gameStatus) {
    fullScreen_ = false;
    status = gameStatus;
    // The closure holds its own copies of handler, event and status, so it does not touch this
    // player when the dismissal completes.
    auto handler = dismissHandler;
    auto finish = [handler, event, gameStatus] {
        if (handler) handler(event, gameStatus, std::nullopt);
    };
    if (presents(host)) {
        auto* presenter = host;
        presenter->dismissViewControllerAnimated(false, finish);
    } else {
        finish();
    }
}

void TestLivePlayer::failPlayback() {
    fullScreen_ = false;
    playing_ = true;
    auto handler = dismissHandler;
    if (handler) handler(nullptr, std::nullopt, KQLivePlayerError{});
}
