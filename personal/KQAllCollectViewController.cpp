#include "personal/KQAllCollectViewController.h"

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {
double collectScreenW() { return Device::screenSize().width; }
double collectScreenH() { return Device::screenSize().height; }
}  // namespace

KQAllCollectViewController::Ptr KQAllCollectViewController::init() {
    auto screen = std::make_shared<KQAllCollectViewController>();
    screen->canShowNoNetAlert = true;
    return screen;
}

KQAllCollectViewController::Ptr KQAllCollectViewController::self() {
    return std::static_pointer_cast<KQAllCollectViewController>(shared_from_this());
}

std::vector<std::string> KQAllCollectViewController::titlesForSport(const std::string& sport) {
    if (sport == "other") return {"比赛", "视频", "场馆"};
    return {"比赛", "联赛", "视频", "球队", "场馆"};
}

unsigned long KQAllCollectViewController::collectTypeOfPage(long long index, const std::string& sport) {
    using L = KQCollectViewController;
    static const unsigned long ball[] = {L::Games, L::Leagues, L::Videos, L::Teams, L::Stadiums};
    static const unsigned long other[] = {L::Games, L::Videos, L::Stadiums};
    if (sport == "other") return index >= 0 && index < 3 ? other[index] : L::Games;
    return index >= 0 && index < 5 ? ball[index] : L::Games;
}

KQCollectViewController::Ptr& KQAllCollectViewController::listOfPage(long long index) {
    switch (collectTypeOfPage(index, sportType)) {
        case KQCollectViewController::Leagues: return leagueCollectVC;
        case KQCollectViewController::Videos: return videoCollectVC;
        case KQCollectViewController::Teams: return teamCollectVC;
        case KQCollectViewController::Stadiums: return stadiumCollectVC;
        default: return competitionCollectVC;
    }
}

void KQAllCollectViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    const double W = collectScreenW();
    currentPage = 0;
    perPage = currentPage;
    isEdit = false;
    view()->setBackgroundColor(Color::rgb(238, 238, 238));

    auto bar = std::make_shared<View>(Rect(0, 0, W, 64));
    bar->setBackgroundColor(KQUtility::navigationBarColor());
    view()->addSubview(bar);
    std::weak_ptr<KQAllCollectViewController> weak = self();
    auto back = std::make_shared<Button>(Rect(0, 0, 100, 64));
    back->setImage(Image::named("icon_back.png"));
    back->setImageEdgeInsets(EdgeInsets(20, -54, 0, 0));
    back->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto me = weak.lock()) me->backSetView();
        },
        ControlEventTouchUpInside);
    bar->addSubview(back);
    auto title = std::make_shared<Label>(Rect(100, 20, W - 200, 44));
    title->setText("我的收藏");
    title->setFont(KQUtility::NavigationBarTitleFont());
    title->setTextColor(Color::white());
    title->setTextAlignment(TextAlignment::Center);
    bar->addSubview(title);
    editButton = std::make_shared<Button>(Rect(W - 90, 20, 90, 44));
    editButton->setTitle("编辑");
    editButton->setTitleEdgeInsets(EdgeInsets(0, 0, 0, -40));
    editButton->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
    editButton->setTitleColor(Color::rgb(136, 136, 136));
    editButton->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto me = weak.lock()) me->editOrfinish();
        },
        ControlEventTouchUpInside);
    editButton->setHidden(true);
    bar->addSubview(editButton);

    initTabBarView();
    initScrollView();
}

void KQAllCollectViewController::initTabBarView() {
    const double W = collectScreenW();
    sportType = KQUtility::getCurrentSportType();
    titleArray = titlesForSport(sportType);
    menuBgView = std::make_shared<View>(Rect(0, 64, W, 47));
    view()->addSubview(menuBgView);
    auto strip = std::make_shared<View>(Rect(0, 0, W, 44));
    menuBgView->addSubview(strip);
    headerMenu = JHeaderMenu::initWithFrame(Rect(0, 0, W, 44), titleArray, 0, 1, false);
    headerMenu->setJ_delegate(std::static_pointer_cast<JHeaderMenuDelegate>(self()));
    strip->addSubview(headerMenu);
    auto shadow = std::make_shared<ImageView>(Rect(0, 44, W, 3));
    shadow->setImage(Image::named("bg_主导航阴影"));
    shadow->setBackgroundColor(Color::clear());
    menuBgView->addSubview(shadow);
}

void KQAllCollectViewController::initScrollView() {
    const double W = collectScreenW();
    scrollView = std::make_shared<ScrollView>(Rect(0, 108, W, collectScreenH() - 108));
    scrollView->setContentSize(Size(W * static_cast<double>(titleArray.size()), scrollView->frame().height()));
    scrollView->setBackgroundColor(Color::clear());
    scrollView->setDelegate(std::static_pointer_cast<ScrollViewDelegate>(self()));
    scrollView->pagingEnabled = true;
    scrollView->showsHorizontalScrollIndicator = false;
    scrollView->setScrollEnabled(false);
    scrollView->bounces = false;
    view()->addSubview(scrollView);
    view()->bringSubviewToFront(menuBgView.get());
    createViewWithPageIndex();
}

void KQAllCollectViewController::createViewWithPageIndex() {
    auto& list = listOfPage(currentPage);
    if (!list) {
        list = KQCollectViewController::initCollection(collectTypeOfPage(currentPage, sportType), self());
        list->setD_delegate(std::static_pointer_cast<deleteCollectedCellDelegate>(self()));
        const double W = collectScreenW();
        auto holder = std::make_shared<View>(
            Rect(W * static_cast<double>(currentPage), 0, W, scrollView->frame().height()));
        scrollView->addSubview(holder);
        holder->addSubview(list->view());  // loading the view starts the first page
        if (currentPage == 0) isFirstLoad = true;
    } else {
        editButton->setHidden(list->dataArray.empty());
        if (currentPage == 0) isFirstLoad = false;
    }
}

void KQAllCollectViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    Application::shared().setStatusBarHidden(false);
    auto& list = listOfPage(currentPage);
    if (!list) return;
    if (currentPage == 0 && isFirstLoad) isFirstLoad = false;  // the games list has just made its first load
    else list->refreshData();
}

void KQAllCollectViewController::viewDidAppear(bool animated) {
    KQRootViewController::viewDidAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView(kPageName);
}

void KQAllCollectViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView(kPageName);
}

void KQAllCollectViewController::backSetView() {
    if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

void KQAllCollectViewController::editOrfinish() {
    isEdit = !isEdit;
    editButton->setTitle(isEdit ? "完成" : "编辑");
    if (auto& list = listOfPage(currentPage)) list->deleteCollectCellWithEditingState(isEdit);
}

void KQAllCollectViewController::deleteCell() {
    editButton->setTitle("编辑");
    isEdit = false;
}

void KQAllCollectViewController::hiddenEditbutton(bool hidden) { editButton->setHidden(hidden); }

void KQAllCollectViewController::JHeaderMenuSelectedAtIndex(long long index) {
    std::weak_ptr<KQAllCollectViewController> weak = self();
    const double offset = static_cast<double>(index) * collectScreenW();
    View::animate(
        0.1,
        [weak, offset] {
            if (auto me = weak.lock()) me->scrollView->setContentOffset(Point(offset, 0));
        },
        [weak, index](bool) {
            auto me = weak.lock();
            if (!me) return;
            // Leaving a page while editing ends edit mode on that page first.
            if (me->isEdit && me->perPage != index) me->editOrfinish();
            me->currentPage = index;
            me->perPage = index;
            me->createViewWithPageIndex();
        });
}

void KQAllCollectViewController::scrollViewDidScroll(ScrollView* scroll) {
    if (headerMenu && scroll) headerMenu->JheaderChangeTipViewWith(scroll->contentOffset().x);
}
