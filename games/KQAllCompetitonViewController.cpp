#include "games/KQAllCompetitonViewController.h"

#include "foundation/KQUtility.h"
#include "games/KQBothCompetitionViewController.h"
#include "games/KQGamesLook.h"
#include "games/stand_ins/KQLeagueMatchViewController.h"
#include "platform/core/Device.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Text.h"
#include "platform/ui/VisualEffectView.h"
#include "shell/KQShellScreens.h"

using namespace platform;
using kqgames::H;
using kqgames::W;

namespace {
bool isBall(const std::string& sport) { return sport != "other"; }
}  // namespace

int& KQAllCompetitonViewController::appearanceCounter() {
    static int counter = 0;
    return counter;
}

std::shared_ptr<KQAllCompetitonViewController> KQAllCompetitonViewController::initCompetitionWithIndex(long index) {
    auto screen = std::make_shared<KQAllCompetitonViewController>();
    screen->currentPage = index;
    screen->canShowNoNetAlert = true;
    return screen;
}

std::shared_ptr<ScrollView> KQAllCompetitonViewController::scrollArea() {
    if (!myScrollView) {
        myScrollView = std::make_shared<ScrollView>();
        myScrollView->pagingEnabled = true;
        myScrollView->showsHorizontalScrollIndicator = false;
        myScrollView->showsVerticalScrollIndicator = false;
        myScrollView->bounces = false;
        myScrollView->setBackgroundColor(Color::clear());
        myScrollView->setDelegate(
            std::static_pointer_cast<ScrollViewDelegate>(
                std::static_pointer_cast<KQAllCompetitonViewController>(shared_from_this())));
        view()->addSubview(myScrollView);
    }
    return myScrollView;
}

void KQAllCompetitonViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    auto background = std::make_shared<ImageView>(Rect(0, 0, W(), H()));
    background->setImage(Image::named("bg.png"));
    view()->insertSubview(background, 0);

    isCompetitionNeedReloadData = false;
    isLeagueNeedReloadData = false;
    oldTypeString = KQUtility::getCurrentSportType();
    titleArray = {"比赛", "联赛"};

    if (KQUtility::isSystemBiggerThenEight()) scrollArea()->setFrame(Rect(0, 0, W(), H()));
    else scrollArea()->setFrame(Rect(0, 64, W(), H() - 114));

    createNavgationBar();
    if (oldTypeString == "other") createOtherCompetition();
    else createBallCompetition();

    searchButton = std::make_shared<Button>(Rect(W() - 49, 20, 44, 44));
    searchButton->setImage(Image::named("icon_Search Icon.png"));
    searchButton->setImageEdgeInsets(EdgeInsets(14, 19, 15, 10));
    std::weak_ptr<KQAllCompetitonViewController> weak =
        std::static_pointer_cast<KQAllCompetitonViewController>(shared_from_this());
    searchButton->addTarget(this, [weak](Control*, unsigned) {
        if (auto self = weak.lock()) self->searchButtonClicked();
    }, ControlEventTouchUpInside);
    view()->addSubview(searchButton);
}

void KQAllCompetitonViewController::createNavgationBar() {
    auto holder = std::make_shared<View>(Rect(0, 0, W(), 67));
    holder->setBackgroundColor(Color::clear());
    view()->addSubview(holder);
    if (KQUtility::isSystemBiggerThenEight()) {
        view()->addSubview(std::make_shared<VisualEffectView>(BlurEffectStyle::Light, Rect(0, 0, W(), 64)));
        auto black = std::make_shared<View>(Rect(0, 0, W(), 64));
        black->setBackgroundColor(Color(0, 0, 0, 0.6));
        view()->addSubview(black);
    } else {
        auto black = std::make_shared<View>(Rect(0, 0, W(), 64));
        black->setBackgroundColor(Color(0, 0, 0, 0.2));
        view()->addSubview(black);
    }
    auto shadow = std::make_shared<ImageView>(Rect(0, 64, W(), 3));
    shadow->setImage(Image::named("bg_主导航阴影"));
    holder->addSubview(shadow);
}

std::shared_ptr<View> KQAllCompetitonViewController::addHolder(long page) {
    auto holder = std::make_shared<View>(Rect(W() * page, 0, W(), scrollArea()->frame().height()));
    holder->setBackgroundColor(Color::clear());
    scrollArea()->addSubview(holder);
    return holder;
}

void KQAllCompetitonViewController::createBallCompetition() {
    if (titleLabel) {
        titleLabel->removeFromSuperview();
        titleLabel.reset();
    }
    if (bothOtherCompVC) {
        bothOtherCompVC->view()->removeFromSuperview();
        bothOtherCompVC.reset();
    }
    auto subviews = scrollArea()->subviews();
    for (auto& v : subviews) v->removeFromSuperview();
    currentPage = 0;

    if (headerMenu) headerMenu->removeFromSuperview();
    headerMenu = JHeaderMenu::initWithFrame(Rect(0, 20, W(), 44), titleArray, currentPage, 0, 2, false);
    headerMenu->setJ_delegate(std::static_pointer_cast<JHeaderMenuDelegate>(
        std::static_pointer_cast<KQAllCompetitonViewController>(shared_from_this())));
    view()->addSubview(headerMenu);
    if (searchButton) view()->bringSubviewToFront(searchButton.get());

    scrollArea()->setContentOffset(Point(W() * currentPage, 0));
    scrollArea()->setContentSize(Size(W() * 2, scrollArea()->frame().height()));
    createViewWithIndex();
}

void KQAllCompetitonViewController::createOtherCompetition() {
    if (headerMenu) {
        headerMenu->removeFromSuperview();
        headerMenu.reset();
    }
    if (bothCompVC) {
        bothCompVC->view()->removeFromSuperview();
        bothCompVC.reset();
    }
    if (leagueVC) {
        leagueVC->view()->removeFromSuperview();
        leagueVC.reset();
    }
    auto subviews = scrollArea()->subviews();
    for (auto& v : subviews) v->removeFromSuperview();
    currentPage = 0;

    if (titleLabel) titleLabel->removeFromSuperview();
    titleLabel = std::make_shared<Label>(Rect(0, 20, W(), 44));
    titleLabel->setTextAlignment(TextAlignment::Center);
    titleLabel->setTextColor(Color::white());
    titleLabel->setFont(KQUtility::NavigationBarTitleFont());
    titleLabel->setText("比赛");
    view()->addSubview(titleLabel);
    if (searchButton) view()->bringSubviewToFront(searchButton.get());

    scrollArea()->setContentOffset(Point(0, 0));
    scrollArea()->setContentSize(Size(W(), scrollArea()->frame().height()));
    createOtherSportCompetition();
}

void KQAllCompetitonViewController::createOtherSportCompetition() {
    auto holder = addHolder(0);
    bothOtherCompVC = KQBothCompetitionViewController::initWithSuperViewController(shared_from_this());
    holder->addSubview(bothOtherCompVC->view());
}

void KQAllCompetitonViewController::createViewWithIndex() {
    if (currentPage == 0) {
        if (bothCompVC) {
            if (isCompetitionNeedReloadData) {
                bothCompVC->reloadAllCompetitionData();
                isCompetitionNeedReloadData = false;
            } else {
                changeTodayGameState();
            }
        } else {
            auto holder = addHolder(currentPage);
            bothCompVC = KQBothCompetitionViewController::initWithSuperViewController(shared_from_this());
            holder->addSubview(bothCompVC->view());
        }
    } else if (currentPage == 1) {
        if (!leagueVC) {
            auto holder = addHolder(currentPage);
            leagueVC = KQLeagueMatchViewController::init();
            holder->addSubview(leagueVC->view());
        } else if (isLeagueNeedReloadData) {
            leagueVC->reloadAllData();
            isLeagueNeedReloadData = false;
        }
    }
}

std::shared_ptr<KQBothCompetitionViewController> KQAllCompetitonViewController::activeGamesPage() const {
    return oldTypeString == "other" ? bothOtherCompVC : bothCompVC;
}

void KQAllCompetitonViewController::changeTodayGameState() {
    if (auto page = activeGamesPage()) page->updateTodayGamesOrReloadData();
}

void KQAllCompetitonViewController::JHeaderMenuSelectedAtIndex(long long index) {
    std::weak_ptr<KQAllCompetitonViewController> weak =
        std::static_pointer_cast<KQAllCompetitonViewController>(shared_from_this());
    auto scroll = scrollArea();
    View::animate(
        0.1, [scroll, index] { scroll->setContentOffset(Point(index * W(), 0)); },
        [weak, index](bool) {
            auto self = weak.lock();
            if (!self) return;
            self->currentPage = static_cast<long>(index);
            self->createViewWithIndex();
        });
}

void KQAllCompetitonViewController::scrollViewDidScroll(ScrollView* scroll) {
    if (scroll != myScrollView.get() || oldTypeString == "other") return;
    if (headerMenu) headerMenu->JheaderChangeTipViewWith(scroll->contentOffset().x);
}

void KQAllCompetitonViewController::scrollViewDidEndDecelerating(ScrollView* scroll) {
    if (scroll != myScrollView.get() || oldTypeString == "other") return;
    currentPage = static_cast<long>(scroll->contentOffset().x / W());
    if (headerMenu) headerMenu->changeSelectedItemWithIndex(currentPage);
    createViewWithIndex();
}

void KQAllCompetitonViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    Application::shared().setStatusBarHidden(false);
    if (appearanceCounter() == 0) {
        appearanceCounter() = 1;
        return;
    }
    const std::string sport = KQUtility::getCurrentSportType();
    if (sport != oldTypeString) {
        const std::string old = oldTypeString;
        oldTypeString = sport;
        if (isBall(old) && !isBall(sport)) {
            createOtherCompetition();
        } else if (!isBall(old) && isBall(sport)) {
            createBallCompetition();
        } else if (currentPage == 0) {
            if (headerMenu) headerMenu->changeSelectedItemWithIndex(0);
            if (bothCompVC) bothCompVC->reloadAllCompetitionData();
            isCompetitionNeedReloadData = false;
            if (leagueVC) isLeagueNeedReloadData = true;
        } else if (currentPage == 1) {
            if (headerMenu) {
                headerMenu->changeSelectedItemWithIndex(1);
                headerMenu->changeNormalItemWithIndex(0);
            }
            if (leagueVC) leagueVC->reloadAllData();
            isLeagueNeedReloadData = false;
            if (bothCompVC) isCompetitionNeedReloadData = true;
        }
        return;
    }
    auto page = activeGamesPage();
    if (page && page->currentPage == 0) changeTodayGameState();
}

void KQAllCompetitonViewController::viewDidAppear(bool animated) {
    KQRootViewController::viewDidAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView("match_list");
}

void KQAllCompetitonViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView("match_list");
}

void KQAllCompetitonViewController::searchButtonClicked() {
    // The combined search is not built yet: the shell's missing-content page
    // stands in for it.
    auto nav = navigationController();
    if (!nav) return;
    nav->pushViewController(KQShellScreens::missingScreen(), true);
}
