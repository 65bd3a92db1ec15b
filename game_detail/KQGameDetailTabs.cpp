// The game detail's tabs, page container, menu and pages.

#include "game_detail/KQGameDetailTabs.h"

#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionIntroduceViewController.h"
#include "game_detail/KQDetailEmptyPage.h"
#include "game_detail/KQDetailLook.h"
#include "game_detail/KQGameDetailTabPlan.h"
#include "game_detail/KQTouchScrollView.h"
#include "platform/core/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "shell/KQGameDetailPage.h"
#include "shell/KQShellScreens.h"
#include "widgets/JHeaderMenu.h"

using namespace platform;

namespace {

double tabsScreenW() { return Device::screenSize().width; }

}  // namespace

void KQGameDetailTabs::plan(const std::shared_ptr<KQCompetitionModel>& game, unsigned long status) {
    auto plan = KQGameDetailTabPlan::forGame(game, status);
    menuTitleArray = std::move(plan.titles);
    currentPage = plan.currentPage;
}

void KQGameDetailTabs::buildContainer(const std::shared_ptr<View>& parent, Size contentSize,
                                      const std::shared_ptr<ScrollViewDelegate>& scrollListener,
                                      const std::shared_ptr<touchDelegate>& touchListener) {
    containerScrollView = std::make_shared<KQTouchScrollView>(Rect(0, 0, tabsScreenW(), Device::screenSize().height));
    containerScrollView->setContentSize(contentSize);
    containerScrollView->setDelegate(scrollListener);
    containerScrollView->t_delegate = touchListener;
    containerScrollView->pagingEnabled = true;
    containerScrollView->setBackgroundColor(Color::clear());
    containerScrollView->setScrollEnabled(false);
    parent->addSubview(containerScrollView);
    parent->sendSubviewToBack(containerScrollView.get());
}

void KQGameDetailTabs::buildMenu(const std::shared_ptr<View>& parent, double top,
                                 const std::shared_ptr<JHeaderMenuDelegate>& menuListener) {
    double menuHeight = 0, shadowHeight = 0;
    if (menuTitleArray.size() > 1) {
        menuHeight = 44;
        shadowHeight = 3;
    }
    const double W = tabsScreenW();
    menuBgView = kqdetail::makeView(Rect(0, top, W, menuHeight + shadowHeight), Color::clear());
    parent->addSubview(menuBgView);
    auto holder = kqdetail::makeView(Rect(0, 0, W, menuHeight), Color::clear());
    menuBgView->addSubview(holder);
    if (shadowHeight > 0) {
        auto shadow = std::make_shared<ImageView>(Rect(0, menuHeight, W, shadowHeight));
        shadow->setImage(Image::named("bg_主导航阴影"));
        shadow->setBackgroundColor(Color::clear());
        menuBgView->addSubview(shadow);
    }
    headerMenu = JHeaderMenu::initWithFrame(Rect(0, 0, W, menuHeight), menuTitleArray, currentPage, 1, false);
    headerMenu->setJ_delegate(menuListener);
    holder->addSubview(headerMenu);
}

std::string KQGameDetailTabs::currentTitle() const {
    return currentPage >= 0 && currentPage < static_cast<long long>(menuTitleArray.size())
               ? menuTitleArray[static_cast<size_t>(currentPage)]
               : std::string();
}

std::shared_ptr<ViewController> KQGameDetailTabs::pageTitled(const std::string& title,
                                                             const std::string& sportType) const {
    if (title == KQGameDetailTabPlan::eventTitle()) return competitionEventVC;
    if (title == KQGameDetailTabPlan::statisticsTitle()) {
        if (sportType == "basketball") return basketballStatisticsVC;
        if (sportType == "football") return footballStatisticsVC;
        return nullptr;
    }
    if (title == KQGameDetailTabPlan::videoTitle()) return competitionVideoVC;
    if (title == KQGameDetailTabPlan::hotLineTitle()) return hotLineVC;
    return nullptr;
}

KQGameDetailPage* KQGameDetailTabs::pageOf(const std::shared_ptr<ViewController>& page) {
    return dynamic_cast<KQGameDetailPage*>(page.get());
}

void KQGameDetailTabs::hostPage(const std::shared_ptr<ViewController>& page, double x) {
    if (!containerScrollView || !page) return;
    const double height = containerScrollView->frame().height();
    auto holder = std::make_shared<View>(Rect(x, 0, tabsScreenW(), height));
    holder->setBackgroundColor(Color::clear());
    page->view()->setFrame(Rect(0, 0, tabsScreenW(), height));
    holder->addSubview(page->view());
    containerScrollView->addSubview(holder);
}

void KQGameDetailTabs::resumeDiscussion() {
    if (auto* p = pageOf(hotLineVC)) {
        p->startHotLineTimer();
        p->registerForKeyboardNotifications();
    }
}

std::shared_ptr<ScrollView> KQGameDetailTabs::showCurrentPage(const Needs& needs) {
    if (auto* discussion = pageOf(hotLineVC)) discussion->pauseHotLineTimer();
    const std::string title = currentTitle();
    const auto& game = needs.game;
    const double x = static_cast<double>(currentPage) * tabsScreenW();
    const double menu = headerMenu ? headerMenu->frame().height() : 0;
    const double inset = KQUtility::bgTopWHRatio() + menu;
    // A page of another subsystem, or the empty page while its slot is empty.
    auto makePage = [&](std::shared_ptr<ViewController> page) -> std::shared_ptr<ViewController> {
        if (!page) page = std::make_shared<KQDetailEmptyPage>(inset);
        if (auto* p = pageOf(page)) p->setPageListener(needs.pageListener);
        hostPage(page, x);
        return page;
    };

    std::shared_ptr<ScrollView> list;
    if (title == KQGameDetailTabPlan::introduceTitle() && !title.empty()) {
        if (!competitionIntroduceVC) {
            competitionIntroduceVC = KQCompetitionIntroduceViewController::initWithCompetitionModel(game, menu);
            competitionIntroduceVC->i_delegate = needs.introduceListener;
            hostPage(competitionIntroduceVC, x);
        }
        list = competitionIntroduceVC->myScrollView;
    } else if (title == KQGameDetailTabPlan::eventTitle()) {
        if (!competitionEventVC) {
            auto& maker = KQShellScreens::competitionEventPage();
            Events events = needs.events ? needs.events() : Events();
            competitionEventVC = makePage(maker ? maker(game, events) : nullptr);
        }
        if (auto* p = pageOf(competitionEventVC)) list = p->pageScrollView();
    } else if (title == KQGameDetailTabPlan::statisticsTitle()) {
        std::shared_ptr<ViewController>* field = nullptr;
        std::function<KQShellScreens::Screen(const std::shared_ptr<KQCompetitionModel>&)>* maker = nullptr;
        if (game->sportType() == "basketball") {
            field = &basketballStatisticsVC;
            maker = &KQShellScreens::basketballStatisticsPage();
        } else if (game->sportType() == "football") {
            field = &footballStatisticsVC;
            maker = &KQShellScreens::footballStatisticsPage();
        }
        if (field) {
            if (!*field) {
                *field = makePage(*maker ? (*maker)(game) : nullptr);
            } else if (needs.lastEvent) {
                if (auto* p = pageOf(*field)) p->reloadWithLiveEvent(needs.lastEvent);
            }
            if (auto* p = pageOf(*field)) list = p->pageScrollView();
        } else {
            // No statistics for this sport: an empty page, at its top.
            if (!basketballStatisticsVC) basketballStatisticsVC = makePage(nullptr);
            if (auto* p = pageOf(basketballStatisticsVC)) list = p->pageScrollView();
        }
    } else if (title == KQGameDetailTabPlan::videoTitle()) {
        const bool live = needs.status == 2 && KQGameDetailTabPlan::hasClips(game);
        if (!competitionVideoVC) {
            auto& maker = KQShellScreens::commonVideoPage();
            competitionVideoVC = makePage(maker ? maker(live ? 1 : 0, game->gameId()) : nullptr);
        }
        if (auto* p = pageOf(competitionVideoVC)) {
            if (live) p->getVideos();
            list = p->pageScrollView();
        }
    } else if (title == KQGameDetailTabPlan::hotLineTitle()) {
        if (!hotLineVC) {
            auto& maker = KQShellScreens::hotLinePage();
            hotLineVC = makePage(maker ? maker(game) : nullptr);
        } else {
            resumeDiscussion();
        }
        if (auto* p = pageOf(hotLineVC)) list = p->pageScrollView();
    }
    return list;
}

double KQGameDetailTabs::praiseTop() const {
    const double screenHeight = Device::screenSize().height;
    if (currentTitle() == KQGameDetailTabPlan::hotLineTitle()) {
        if (auto* p = pageOf(hotLineVC); p && p->hasInputField()) return screenHeight - 165;
    }
    return screenHeight - 115;
}

std::shared_ptr<ScrollView> KQGameDetailTabs::showOtherSportPage(long long index, const Needs& needs) {
    currentPage = index;
    std::shared_ptr<ScrollView> list;
    if (index == 0) {
        if (!otherCompetitionVC) {
            auto& maker = KQShellScreens::otherCompetitionPage();
            otherCompetitionVC = maker ? maker(needs.game)
                                       : std::make_shared<KQDetailEmptyPage>(KQUtility::bgTopWHRatio());
            if (auto* p = pageOf(otherCompetitionVC)) p->setPageListener(needs.pageListener);
            hostPage(otherCompetitionVC, 0);
        }
        if (auto* p = pageOf(otherCompetitionVC)) list = p->pageScrollView();
    } else if (index == 1) {
        if (!hotLineVC) {
            auto& maker = KQShellScreens::hotLinePage();
            hotLineVC = maker ? maker(needs.game) : std::make_shared<KQDetailEmptyPage>(KQUtility::bgTopWHRatio());
            if (auto* p = pageOf(hotLineVC)) p->setPageListener(needs.pageListener);
            hostPage(hotLineVC, tabsScreenW());
        } else {
            resumeDiscussion();
        }
        if (auto* p = pageOf(hotLineVC)) list = p->pageScrollView();
    }
    return list;
}
