// The game detail's tabs (KQGameDetailTabs): building them after the game
// answer, switching pages, the page listener's calls, and the header and
// praise control following the page shown.

#include "api/models/KQCompetitionModel.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQGameDetailTabPlan.h"
#include "game_detail/KQTouchScrollView.h"
#include "platform/core/Device.h"
#include "platform/net/Reachability.h"
#include "platform/ui/ImageView.h"

using namespace platform;

// Connects the screen to tabs_, which owns the pages, and keeps the header in step with the page
// shown. A menu tap or a page's request to switch goes to tabs_ together with the bundle from
// pageNeeds, and the list offset that comes back sets how far the header collapses. Later
// scrolling reaches the same headerAnimation through the listener calls. The plan is made from
// competitionStatus, so the state has to be decided before the container and menu are built.
void KQCompetitionDetailViewController::prepareHeaderCommonSize() { tabs_.plan(model, competitionStatus); }

void KQCompetitionDetailViewController::constructContainerView(Size contentSize) {
    tabs_.buildContainer(view(), contentSize, std::static_pointer_cast<ScrollViewDelegate>(self()),
                         std::static_pointer_cast<touchDelegate>(self()));
    // State 2 gets the small start button on any network, but the pause and full-screen buttons
    // only on Wi-Fi. createUIAfterGetGameRequest uses the same Wi-Fi test before it builds the
    // half-screen video.
    if (competitionStatus == 2) {
        const int status = Reachability::localWiFi().currentStatus();
        createSmallStartMovieButtonAndTipLabel();
        if (status == Reachability::ReachableViaWiFi) createPauseButtonAndMaxButton();
    }
}

void KQCompetitionDetailViewController::constructTabBar() {
    tabs_.buildMenu(view(), std::static_pointer_cast<JHeaderMenuDelegate>(self()));
}

void KQCompetitionDetailViewController::JHeaderMenuSelectedAtIndex(long long index) {
    // The selection comes first because createVCWithIndex takes no index: it shows whichever page
    // tabs_ holds as current.
    tabs_.select(index);
    createVCWithIndex();
    tabs_.slideContainerTo(index, true);
}

KQGameDetailTabs::Needs KQCompetitionDetailViewController::pageNeeds() {
    KQGameDetailTabs::Needs needs;
    needs.game = model;
    needs.status = competitionStatus;
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    // A function rather than a copy, so each call reads the poller's array as it is then. It gives
    // an empty list once the screen is gone or when there is no poller, and the weak pointer keeps
    // a page from holding its own screen alive.
    needs.events = [weak] {
        auto s = weak.lock();
        return s && s->appGameEventDescripsEngine_ ? s->appGameEventDescripsEngine_->totalAviableEventArray()
                                                   : Events();
    };
    // A snapshot, unlike events: null until the poller has delivered a fresh event.
    needs.lastEvent = lastGameEventModel_;
    needs.pageListener = std::static_pointer_cast<KQGameDetailPageListener>(self());
    needs.introduceListener = std::static_pointer_cast<competitonIntroduceDelegate>(self());
    return needs;
}

void KQCompetitionDetailViewController::followPageList(const KQGameDetailTabs::Shown& shown) {
    // Offset and praise top are copied out so that the block holds values, not a reference to
    // `shown`. A page without a list gives a default Point.
    const Point offset = shown.list ? shown.list->contentOffset() : Point();
    const std::optional<double> praiseTop = shown.praiseTop;
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    View::animate(0.25, [weak, offset, praiseTop] {
        if (auto s = weak.lock()) {
            s->headerAnimation(offset);
            // With no praise top given, the control stays where it is.
            if (praiseTop) s->reSetPraiseViewFrame(*praiseTop);
        }
    });
}

void KQCompetitionDetailViewController::createVCWithIndex() {
    // The praise control sits above the discussion page's input bar.
    followPageList(tabs_.showCurrentPage(pageNeeds()));
}

void KQCompetitionDetailViewController::createOtherCompetitionViewControllerWithIndex(long long index) {
    followPageList(tabs_.showOtherSportPage(index, pageNeeds()));
}

void KQCompetitionDetailViewController::slideToHotLineShowKeyBoard(bool showKeyboard) {
    tabs_.slideContainerTo(1, false);
    createOtherCompetitionViewControllerWithIndex(1);
    // Focus comes last, once the discussion page at index 1 has been shown.
    if (showKeyboard) tabs_.focusDiscussion();
}

void KQCompetitionDetailViewController::slideToOtherCompetion() {
    tabs_.slideContainerTo(0, false);
    createOtherCompetitionViewControllerWithIndex(0);
}

void KQCompetitionDetailViewController::sendHotLineToHome(
    const std::vector<std::shared_ptr<KQCommentModel>>& comments) {
    tabs_.showComments(comments);
}

void KQCompetitionDetailViewController::changeViewFrame(Rect frame) {
    view()->setFrame(frame);
    if (navigationBar_) {
        Rect bar = navigationBar_->frame();
        // Only the bar's top follows the frame; its left edge and size stay.
        bar.origin.y = frame.y();
        navigationBar_->setFrame(bar);
    }
}

// The page kinds report scrolling through separate calls, but all of these end in headerAnimation
// with the offset unchanged. No animation is wrapped around it here, unlike in followPageList,
// because the offset already moves with the scrolling.
void KQCompetitionDetailViewController::competitionIntroduceScrollWithContentOffSet(Point offset) {
    headerAnimation(offset);
}

void KQCompetitionDetailViewController::competitionEventDidScrollWithContentOffSet(Point offset) {
    headerAnimation(offset);
}

void KQCompetitionDetailViewController::statisticsScrollWithContentOffSet(Point offset) { headerAnimation(offset); }

void KQCompetitionDetailViewController::footcompetitionDidScrollWithContentOffSet(Point offset) {
    headerAnimation(offset);
}

void KQCompetitionDetailViewController::videoScrollViewScrollWithContentOffSet(Point offset) {
    headerAnimation(offset);
}

void KQCompetitionDetailViewController::hotLineScrollViewScrollWithContentOfSet(Point offset) {
    headerAnimation(offset);
}

void KQCompetitionDetailViewController::competitionTableViewScrollWithContentOffSet(Point offset) {
    headerAnimation(offset);
}
