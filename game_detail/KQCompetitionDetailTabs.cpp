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

void KQCompetitionDetailViewController::prepareHeaderCommonSize() { tabs.plan(model, competitionStatus); }

void KQCompetitionDetailViewController::constructContainerView(Size contentSize) {
    tabs.buildContainer(view(), contentSize, std::static_pointer_cast<ScrollViewDelegate>(self()),
                        std::static_pointer_cast<touchDelegate>(self()));
    if (competitionStatus == 2) {
        const int status = Reachability::localWiFi().currentStatus();
        createSmallStartMovieButtonAndTipLabel();
        if (status == Reachability::ReachableViaWiFi) createPauseButtonAndMaxButton();
    }
}

void KQCompetitionDetailViewController::constructTabBar() {
    tabs.buildMenu(view(), header.bgImageView ? header.bgImageView->frame().maxY() : 0,
                   std::static_pointer_cast<JHeaderMenuDelegate>(self()));
    JHeaderMenuSelectedAtIndex(tabs.currentPage);
}

void KQCompetitionDetailViewController::JHeaderMenuSelectedAtIndex(long long index) {
    if (auto* discussion = KQGameDetailTabs::pageOf(tabs.hotLineVC); discussion && discussion->hasInputField())
        discussion->resignInputField();
    tabs.currentPage = index;
    createVCWithIndex();
    auto container = tabs.containerScrollView;
    if (!container) return;
    View::animate(0.25, [container, index] {
        container->setContentOffset(Point(static_cast<double>(index) * platform::Device::screenSize().width, 0));
    });
}

KQGameDetailTabs::Needs KQCompetitionDetailViewController::pageNeeds() {
    KQGameDetailTabs::Needs needs;
    needs.game = model;
    needs.status = competitionStatus;
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    needs.events = [weak] {
        auto s = weak.lock();
        return s && s->appGameEventDescripsEngine ? s->appGameEventDescripsEngine->totalAviableEventArray() : Events();
    };
    needs.lastEvent = lastGameEventModel;
    needs.pageListener = std::static_pointer_cast<KQGameDetailPageListener>(self());
    needs.introduceListener = std::static_pointer_cast<competitonIntroduceDelegate>(self());
    return needs;
}

void KQCompetitionDetailViewController::followPageList(const std::shared_ptr<ScrollView>& list,
                                                       std::optional<double> praiseTop) {
    auto& last = tabs.lastScrollView;
    if (last) last->setContentOffset(Point(0, last->contentOffset().y), false);
    last = list;
    const Point offset = list ? list->contentOffset() : Point();
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    View::animate(0.25, [weak, offset, praiseTop] {
        if (auto s = weak.lock()) {
            s->headerAnimation(offset);
            if (praiseTop) s->reSetPraiseViewFrame(*praiseTop);
        }
    });
}

void KQCompetitionDetailViewController::createVCWithIndex() {
    auto list = tabs.showCurrentPage(pageNeeds());
    // The praise control sits above the discussion page's input bar.
    followPageList(list, tabs.praiseTop());
}

void KQCompetitionDetailViewController::createOtherCompetitionViewControllerWithIndex(long long index) {
    followPageList(tabs.showOtherSportPage(index, pageNeeds()), std::nullopt);
}

void KQCompetitionDetailViewController::slideToHotLineShowKeyBoard(bool showKeyboard) {
    if (tabs.containerScrollView)
        tabs.containerScrollView->setContentOffset(Point(platform::Device::screenSize().width, 0), false);
    createOtherCompetitionViewControllerWithIndex(1);
    if (auto* p = KQGameDetailTabs::pageOf(tabs.hotLineVC); showKeyboard && p && p->hasInputField())
        p->focusInputField();
}

void KQCompetitionDetailViewController::slideToOtherCompetion() {
    if (tabs.containerScrollView) tabs.containerScrollView->setContentOffset(Point(0, 0), false);
    createOtherCompetitionViewControllerWithIndex(0);
}

void KQCompetitionDetailViewController::sendHotLineToHome(
    const std::vector<std::shared_ptr<KQCommentModel>>& comments) {
    if (auto* p = KQGameDetailTabs::pageOf(tabs.otherCompetitionVC)) p->reloadTableViewWithArray(comments);
}

void KQCompetitionDetailViewController::changeViewFrame(Rect frame) {
    view()->setFrame(frame);
    if (navigationBar) {
        Rect bar = navigationBar->frame();
        bar.origin.y = frame.y();
        navigationBar->setFrame(bar);
    }
}

void KQCompetitionDetailViewController::competitionIntroduceScrollWithContentOffSet(Point offset) {
    headerAnimation(offset);
}

void KQCompetitionDetailViewController::pageScrollWithContentOffSet(Point offset) { headerAnimation(offset); }
