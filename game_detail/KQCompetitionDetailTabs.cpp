// The game detail's tabs: the tabs of the game's state (KQGameDetailTabPlan),
// the page container, the tab menu, switching pages (each made the first
// time it is shown) and the body of a game of sport type "other".

#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQCompetitionIntroduceViewController.h"
#include "game_detail/KQDetailEmptyPage.h"
#include "game_detail/KQDetailLook.h"
#include "game_detail/KQGameDetailTabPlan.h"
#include "game_detail/KQTouchScrollView.h"
#include "platform/core/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "shell/KQShellScreens.h"
#include "platform/core/Device.h"

using namespace platform;

std::string KQCompetitionDetailViewController::introduceTitle() { return KQGameDetailTabPlan::introduceTitle(); }
std::string KQCompetitionDetailViewController::eventTitle() { return KQGameDetailTabPlan::eventTitle(); }
std::string KQCompetitionDetailViewController::statisticsTitle() { return KQGameDetailTabPlan::statisticsTitle(); }
std::string KQCompetitionDetailViewController::videoTitle() { return KQGameDetailTabPlan::videoTitle(); }
std::string KQCompetitionDetailViewController::hotLineTitle() { return KQGameDetailTabPlan::hotLineTitle(); }

void KQCompetitionDetailViewController::prepareHeaderCommonSize() {
    auto plan = KQGameDetailTabPlan::forGame(model, competitionStatus);
    menuTitleArray = std::move(plan.titles);
    currentPage = plan.currentPage;
}

void KQCompetitionDetailViewController::constructContainerView(Size contentSize) {
    containerScrollView = std::make_shared<KQTouchScrollView>(
        Rect(0, 0, platform::Device::screenSize().width, platform::Device::screenSize().height));
    containerScrollView->setContentSize(contentSize);
    containerScrollView->setDelegate(std::static_pointer_cast<ScrollViewDelegate>(self()));
    containerScrollView->t_delegate = std::static_pointer_cast<touchDelegate>(self());
    containerScrollView->pagingEnabled = true;
    containerScrollView->setBackgroundColor(Color::clear());
    containerScrollView->setScrollEnabled(false);
    view()->addSubview(containerScrollView);
    view()->sendSubviewToBack(containerScrollView.get());
    if (competitionStatus == 2) {
        const int status = Reachability::localWiFi().currentStatus();
        createSmallStartMovieButtonAndTipLabel();
        if (status == Reachability::ReachableViaWiFi) createPauseButtonAndMaxButton();
    }
}

void KQCompetitionDetailViewController::constructTabBar() {
    double menuHeight = 0, shadowHeight = 0;
    if (menuTitleArray.size() > 1) {
        menuHeight = 44;
        shadowHeight = 3;
    }
    const double top = bgImageView ? bgImageView->frame().maxY() : 0;
    menuBgView = kqdetail::makeView(Rect(0, top, platform::Device::screenSize().width, menuHeight + shadowHeight),
                                    Color::clear());
    view()->addSubview(menuBgView);
    auto holder = kqdetail::makeView(Rect(0, 0, platform::Device::screenSize().width, menuHeight), Color::clear());
    menuBgView->addSubview(holder);
    if (shadowHeight > 0) {
        auto shadow = std::make_shared<ImageView>(
            Rect(0, menuHeight, platform::Device::screenSize().width, shadowHeight));
        shadow->setImage(Image::named("bg_主导航阴影"));
        shadow->setBackgroundColor(Color::clear());
        menuBgView->addSubview(shadow);
    }
    headerMenu = JHeaderMenu::initWithFrame(Rect(0, 0, platform::Device::screenSize().width, menuHeight),
                                            menuTitleArray, currentPage, 1, false);
    headerMenu->setJ_delegate(std::static_pointer_cast<JHeaderMenuDelegate>(self()));
    holder->addSubview(headerMenu);
    JHeaderMenuSelectedAtIndex(currentPage);
}

void KQCompetitionDetailViewController::JHeaderMenuSelectedAtIndex(long long index) {
    if (auto* discussion = pageOf(hotLineVC); discussion && discussion->hasInputField()) discussion->resignInputField();
    currentPage = index;
    createVCWithIndex();
    auto container = containerScrollView;
    if (!container) return;
    View::animate(0.25, [container, index] {
        container->setContentOffset(Point(static_cast<double>(index) * platform::Device::screenSize().width, 0));
    });
}

void KQCompetitionDetailViewController::hostPage(const std::shared_ptr<ViewController>& page, double x) {
    if (!containerScrollView || !page) return;
    const double height = containerScrollView->frame().height();
    auto holder = std::make_shared<View>(Rect(x, 0, platform::Device::screenSize().width, height));
    holder->setBackgroundColor(Color::clear());
    page->view()->setFrame(Rect(0, 0, platform::Device::screenSize().width, height));
    holder->addSubview(page->view());
    containerScrollView->addSubview(holder);
}

void KQCompetitionDetailViewController::createVCWithIndex() {
    if (auto* discussion = pageOf(hotLineVC)) discussion->pauseHotLineTimer();
    const std::string title = currentPage >= 0 && currentPage < static_cast<long long>(menuTitleArray.size())
                                  ? menuTitleArray[static_cast<size_t>(currentPage)]
                                  : std::string();
    const double x = static_cast<double>(currentPage) * platform::Device::screenSize().width;
    const double menu = headerMenu ? headerMenu->frame().height() : 0;
    const double inset = KQUtility::bgTopWHRatio() + menu;
    auto listener = std::static_pointer_cast<KQGameDetailPageListener>(self());
    // A page of another subsystem, or the empty page while its slot is empty.
    auto makePage = [&](std::shared_ptr<ViewController> page) -> std::shared_ptr<ViewController> {
        if (!page) page = std::make_shared<KQDetailEmptyPage>(inset);
        if (auto* p = pageOf(page)) p->setPageListener(listener);
        hostPage(page, x);
        return page;
    };

    std::shared_ptr<ScrollView> list;
    if (title == introduceTitle() && !title.empty()) {
        if (!competitionIntroduceVC) {
            competitionIntroduceVC = KQCompetitionIntroduceViewController::initWithCompetitionModel(model, menu);
            competitionIntroduceVC->i_delegate = std::static_pointer_cast<competitonIntroduceDelegate>(self());
            hostPage(competitionIntroduceVC, x);
        }
        list = competitionIntroduceVC->myScrollView;
    } else if (title == eventTitle()) {
        if (!competitionEventVC) {
            auto& maker = KQShellScreens::competitionEventPage();
            Events events = appGameEventDescripsEngine ? appGameEventDescripsEngine->totalAviableEventArray()
                                                       : Events();
            competitionEventVC = makePage(maker ? maker(model, events) : nullptr);
        }
        if (auto* p = pageOf(competitionEventVC)) list = p->pageScrollView();
    } else if (title == statisticsTitle()) {
        std::shared_ptr<ViewController>* field = nullptr;
        std::function<KQShellScreens::Screen(const std::shared_ptr<KQCompetitionModel>&)>* maker = nullptr;
        if (model->sportType() == "basketball") {
            field = &basketballStatisticsVC;
            maker = &KQShellScreens::basketballStatisticsPage();
        } else if (model->sportType() == "football") {
            field = &footballStatisticsVC;
            maker = &KQShellScreens::footballStatisticsPage();
        }
        if (field) {
            if (!*field) {
                *field = makePage(*maker ? (*maker)(model) : nullptr);
            } else if (lastGameEventModel) {
                if (auto* p = pageOf(*field)) p->reloadWithLiveEvent(lastGameEventModel);
            }
            if (auto* p = pageOf(*field)) list = p->pageScrollView();
        } else {
            // No statistics for this sport: an empty page, at its top.
            if (!basketballStatisticsVC) basketballStatisticsVC = makePage(nullptr);
            if (auto* p = pageOf(basketballStatisticsVC)) list = p->pageScrollView();
        }
    } else if (title == videoTitle()) {
        const bool live = competitionStatus == 2 && KQGameDetailTabPlan::hasClips(model);
        if (!competitionVideoVC) {
            auto& maker = KQShellScreens::commonVideoPage();
            competitionVideoVC = makePage(maker ? maker(live ? 1 : 0, model->gameId()) : nullptr);
        }
        if (auto* p = pageOf(competitionVideoVC)) {
            if (live) p->getVideos();
            list = p->pageScrollView();
        }
    } else if (title == hotLineTitle()) {
        if (!hotLineVC) {
            auto& maker = KQShellScreens::hotLinePage();
            hotLineVC = makePage(maker ? maker(model) : nullptr);
        } else if (auto* p = pageOf(hotLineVC)) {
            p->startHotLineTimer();
            p->registerForKeyboardNotifications();
        }
        if (auto* p = pageOf(hotLineVC)) list = p->pageScrollView();
    }

    // The praise control sits above the discussion page's input bar.
    const double screenHeight = platform::Device::screenSize().height;
    double praiseY = screenHeight - 115;
    if (title == hotLineTitle()) {
        if (auto* p = pageOf(hotLineVC); p && p->hasInputField()) praiseY = screenHeight - 165;
    }
    if (lastScrollView) lastScrollView->setContentOffset(Point(0, lastScrollView->contentOffset().y), false);
    lastScrollView = list;
    const Point offset = list ? list->contentOffset() : Point();
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    View::animate(0.25, [weak, offset, praiseY] {
        if (auto s = weak.lock()) {
            s->headerAnimation(offset);
            s->reSetPraiseViewFrame(praiseY);
        }
    });
}

void KQCompetitionDetailViewController::createOtherCompetitionViewControllerWithIndex(long long index) {
    currentPage = index;
    auto listener = std::static_pointer_cast<KQGameDetailPageListener>(self());
    std::shared_ptr<ScrollView> list;
    if (index == 0) {
        if (!otherCompetitionVC) {
            auto& maker = KQShellScreens::otherCompetitionPage();
            otherCompetitionVC = maker ? maker(model) : std::make_shared<KQDetailEmptyPage>(KQUtility::bgTopWHRatio());
            if (auto* p = pageOf(otherCompetitionVC)) p->setPageListener(listener);
            hostPage(otherCompetitionVC, 0);
        }
        if (auto* p = pageOf(otherCompetitionVC)) list = p->pageScrollView();
    } else if (index == 1) {
        if (!hotLineVC) {
            auto& maker = KQShellScreens::hotLinePage();
            hotLineVC = maker ? maker(model) : std::make_shared<KQDetailEmptyPage>(KQUtility::bgTopWHRatio());
            if (auto* p = pageOf(hotLineVC)) p->setPageListener(listener);
            hostPage(hotLineVC, platform::Device::screenSize().width);
        } else if (auto* p = pageOf(hotLineVC)) {
            p->startHotLineTimer();
            p->registerForKeyboardNotifications();
        }
        if (auto* p = pageOf(hotLineVC)) list = p->pageScrollView();
    }
    if (lastScrollView) lastScrollView->setContentOffset(Point(0, lastScrollView->contentOffset().y), false);
    lastScrollView = list;
    const Point offset = list ? list->contentOffset() : Point();
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    View::animate(0.25, [weak, offset] {
        if (auto s = weak.lock()) s->headerAnimation(offset);
    });
}

void KQCompetitionDetailViewController::slideToHotLineShowKeyBoard(bool showKeyboard) {
    if (containerScrollView)
        containerScrollView->setContentOffset(Point(platform::Device::screenSize().width, 0), false);
    createOtherCompetitionViewControllerWithIndex(1);
    if (auto* p = pageOf(hotLineVC); showKeyboard && p && p->hasInputField()) p->focusInputField();
}

void KQCompetitionDetailViewController::slideToOtherCompetion() {
    if (containerScrollView) containerScrollView->setContentOffset(Point(0, 0), false);
    createOtherCompetitionViewControllerWithIndex(0);
}

void KQCompetitionDetailViewController::sendHotLineToHome(
    const std::vector<std::shared_ptr<KQCommentModel>>& comments) {
    if (auto* p = pageOf(otherCompetitionVC)) p->reloadTableViewWithArray(comments);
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
