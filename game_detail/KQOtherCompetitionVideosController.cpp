/*
 * Shows the clips of one game by embedding a child page and laying its own title bar on top. The
 * factory stores the game id before the view loads, because viewDidLoad passes it on to the maker
 * of the child page. The child must be added before the bar: both are subviews of the same view,
 * and the later one is drawn in front. The back button pops this screen.
 */
#include "game_detail/KQOtherCompetitionVideosController.h"

#include "foundation/KQUtility.h"
#include "game_detail/KQDetailEmptyPage.h"
#include "game_detail/KQDetailLook.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQShellScreens.h"

using namespace platform;

std::shared_ptr<KQOtherCompetitionVideosController> KQOtherCompetitionVideosController::initWithCompetitionId(
    const std::string& gameId) {
    auto page = std::make_shared<KQOtherCompetitionVideosController>();
    page->gameId = gameId;
    return page;
}

void KQOtherCompetitionVideosController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(kqdetail::rgb(238, 238, 238));
    createVideoController();
    constructTitleInterface();
}

void KQOtherCompetitionVideosController::createVideoController() {
    // Type 4: the game's clips under a 64-point top bar.
    auto& maker = KQShellScreens::commonVideoPage();
    // The maker is a hook that may be unset, and it may also return null. Both cases end in the
    // empty page, so the lines below can use the child without a check.
    competitionVideoVC = maker ? maker(4, gameId) : nullptr;
    if (!competitionVideoVC) competitionVideoVC = std::make_shared<KQDetailEmptyPage>(64);
    // The child fills the whole view, including the strip behind the bar, so its content has to
    // start 64 points down.
    competitionVideoVC->view()->setFrame(view()->bounds());
    addChildViewController(competitionVideoVC);
    view()->addSubview(competitionVideoVC->view());
}

void KQOtherCompetitionVideosController::constructTitleInterface() {
    const double W = Device::screenSize().width;
    auto bar = kqdetail::makeView(Rect(0, 0, W, 64), KQUtility::navigationBarColor());
    // The 60-point margins keep the title centred and clear of the back button, which ends at x =
    // 49. On a 375-point screen the label is 255 wide and runs from 60 to 315.
    bar->addSubview(kqdetail::makeLabel(Rect(60, 20, W - 120, 44), "视频", KQUtility::NavigationBarTitleFont(),
                                        Color::white(), TextAlignment::Center));
    auto back = std::make_shared<Button>(Rect(5, 20, 44, 44));
    back->setImage(Image::named("icon_back.png"));
    back->accessibilityLabel = "返回";
    // The controller's view holds the button and the button holds this closure, so an owning
    // capture would keep the controller alive for good. The cast back is valid because the pointer
    // was taken from this very object.
    std::weak_ptr<ViewController> weak = weak_from_this();
    back->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto s = std::static_pointer_cast<KQOtherCompetitionVideosController>(weak.lock()))
                s->leftButtonPressed();
        },
        ControlEventTouchUpInside);
    bar->addSubview(back);
    view()->addSubview(bar);
}

void KQOtherCompetitionVideosController::leftButtonPressed() {
    // Without a navigation controller the tap does nothing.
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}
