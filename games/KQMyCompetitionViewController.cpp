/*
 * Shows one half of the user's own games, unfinished or finished, as a page inside a host. The
 * factory stores the bar index and frame, and viewDidLoad turns them into the game status, the
 * table and the first request. The inherited list code then reports an empty, refused or failed
 * load through the three show methods at the end.
 */
#include "games/KQMyCompetitionViewController.h"

#include "api/KQApiError.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Application.h"

using namespace platform;

namespace {
const char* kLoadFailedTip = "我的比赛加载失败了请点击重试";
}  // namespace

KQMyCompetitionViewController::KQMyCompetitionViewController() = default;

std::shared_ptr<KQMyCompetitionViewController> KQMyCompetitionViewController::initWithBarIndex(long barIndex,
                                                                                               const Rect& frame) {
    auto page = std::make_shared<KQMyCompetitionViewController>();
    page->canShowNoNetAlert = true;
    // Both values are read in viewDidLoad, so they must be set before anything asks for the page's
    // view.
    page->barIndex_ = barIndex;
    page->selfFrame_ = frame;
    return page;
}

void KQMyCompetitionViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setFrame(selfFrame_);
    view()->setBackgroundColor(Color(0.94, 0.94, 0.94, 1));
    unFinishedArray_.clear();
    finishedArray_.clear();
    // Bar index 1 asks for status 1; any other index falls to status 2.
    gameStatus_ = barIndex_ == 1 ? 1 : 2;
    // The page's own coordinates: the host may move the view within its area.
    createTableView(view()->bounds());
    // Comes last, when the status and the table it works with are in place.
    initLoadDate();
}

void KQMyCompetitionViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    Application::shared().setStatusBarHidden(false);
}

void KQMyCompetitionViewController::viewDidAppear(bool animated) {
    KQRootViewController::viewDidAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView("my_match");
}

void KQMyCompetitionViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView("my_match");
}

void KQMyCompetitionViewController::addFailView(const std::string& text) {
    // Names the base class because this one-argument overload hides the base's version that takes
    // a frame.
    KQGamesByDayViewController::addFailView(Rect(0, 0, Device::screenSize().width, view()->frame().height()), text);
}

void KQMyCompetitionViewController::showNoGames() { addFailView(kNoGamesText); }

void KQMyCompetitionViewController::showRefused() {
    const auto screen = Device::screenSize();
    // On a screen 667 high the view starts at 112 and is 555 high, ending at the bottom edge.
    addErrorViewWithType(ErrorType::LoadFailed, view(), Rect(0, 112, screen.width, screen.height - 112),
                         screen.height / 4, false, kLoadFailedTip);
    if (keysArray_.empty()) showNoGames();
}

void KQMyCompetitionViewController::showFailed(const KQApiError& error) {
    // Takes the height from the view, not the screen, because the host chooses the page's frame.
    const Rect frame(0, 0, Device::screenSize().width, view()->frame().height());
    showFailure(error, view(), frame, Device::screenSize().height / 4, false, kLoadFailedTip, kPoorNetworkShortText);
}
