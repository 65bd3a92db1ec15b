/*
 * Shows the user's collected items as one page per kind, side by side in a scroll view under a tab
 * menu. The sport picks the titles and the matching kinds; a page's list is made when its page is
 * first opened and is kept in its own member for later visits. A menu tap scrolls, then moves
 * currentPage, then makes or reuses the list. currentPage, perPage and isEdit_ tie the menu, the
 * single edit button and the lists together, so their order of change matters.
 */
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

// Works only while a shared_ptr owns the screen, so not from a constructor; init provides that
// owner.
KQAllCollectViewController::Ptr KQAllCollectViewController::self() {
    return std::static_pointer_cast<KQAllCollectViewController>(shared_from_this());
}

// The order must match the arrays in collectTypeOfPage, as menu and pages are joined by index
// alone.
std::vector<std::string> KQAllCollectViewController::titlesForSport(const std::string& sport) {
    if (sport == "other") return {"比赛", "视频", "场馆"};
    return {"比赛", "联赛", "视频", "球队", "场馆"};
}

// The same index means different kinds per sport: 1 is Videos for "other" but Leagues otherwise.
// An index outside the table falls back to Games instead of reading past the array.
unsigned long KQAllCollectViewController::collectTypeOfPage(long long index, const std::string& sport) {
    using L = KQCollectViewController;
    static const unsigned long ball[] = {L::Games, L::Leagues, L::Videos, L::Teams, L::Stadiums};
    static const unsigned long other[] = {L::Games, L::Videos, L::Stadiums};
    if (sport == "other") return index >= 0 && index < 3 ? other[index] : L::Games;
    return index >= 0 && index < 5 ? ball[index] : L::Games;
}

// Returns the member itself by reference, still null before the page's first visit, so that
// createViewWithPageIndex can fill it in place. Games is the default case.
KQCollectViewController::Ptr& KQAllCollectViewController::listOfPage(long long index) {
    switch (collectTypeOfPage(index, sportType_)) {
        case KQCollectViewController::Leagues: return leagueCollectVC_;
        case KQCollectViewController::Videos: return videoCollectVC_;
        case KQCollectViewController::Teams: return teamCollectVC_;
        case KQCollectViewController::Stadiums: return stadiumCollectVC_;
        default: return competitionCollectVC_;
    }
}

void KQAllCollectViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    const double W = collectScreenW();
    currentPage = 0;
    // perPage is the page last settled on; JHeaderMenuSelectedAtIndex compares it with the new
    // index to see whether the page really changes.
    perPage = currentPage;
    isEdit_ = false;
    view()->setBackgroundColor(Color::rgb(238, 238, 238));

    auto bar = std::make_shared<View>(Rect(0, 0, W, 64));
    bar->setBackgroundColor(KQUtility::navigationBarColor());
    view()->addSubview(bar);
    // The bar's buttons belong to this screen's view, so their actions hold it weakly to avoid a
    // circle of owners.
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
    editButton_ = std::make_shared<Button>(Rect(W - 90, 20, 90, 44));
    editButton_->setTitle("编辑");
    editButton_->setTitleEdgeInsets(EdgeInsets(0, 0, 0, -40));
    editButton_->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
    editButton_->setTitleColor(Color::rgb(136, 136, 136));
    editButton_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto me = weak.lock()) me->editOrfinish();
        },
        ControlEventTouchUpInside);
    // Hidden at first, as no list has any rows yet.
    editButton_->setHidden(true);
    bar->addSubview(editButton_);

    // The menu must come first: initScrollView needs its titles for the content width, its
    // background view to bring forward, and the sport to make the first list.
    initTabBarView();
    initScrollView();
}

void KQAllCollectViewController::initTabBarView() {
    const double W = collectScreenW();
    // Titles and page kinds both come from this stored value, so they agree even if the current
    // sport changes while the screen is open.
    sportType_ = KQUtility::getCurrentSportType();
    titleArray_ = titlesForSport(sportType_);
    menuBgView_ = std::make_shared<View>(Rect(0, 64, W, 47));
    view()->addSubview(menuBgView_);
    auto strip = std::make_shared<View>(Rect(0, 0, W, 44));
    menuBgView_->addSubview(strip);
    headerMenu_ = JHeaderMenu::initWithFrame(Rect(0, 0, W, 44), titleArray_, 0, 1, false);
    headerMenu_->setJ_delegate(std::static_pointer_cast<JHeaderMenuDelegate>(self()));
    strip->addSubview(headerMenu_);
    auto shadow = std::make_shared<ImageView>(Rect(0, 44, W, 3));
    shadow->setImage(Image::named("bg_主导航阴影"));
    shadow->setBackgroundColor(Color::clear());
    menuBgView_->addSubview(shadow);
}

void KQAllCollectViewController::initScrollView() {
    const double W = collectScreenW();
    // 108 is the bar's 64 plus the menu strip's 44. The menu's 3 point shadow reaches below that,
    // over the top of the pages, which is why the menu is brought to the front afterwards.
    scrollView_ = std::make_shared<ScrollView>(Rect(0, 108, W, collectScreenH() - 108));
    scrollView_->setContentSize(Size(W * static_cast<double>(titleArray_.size()), scrollView_->frame().height()));
    scrollView_->setBackgroundColor(Color::clear());
    scrollView_->setDelegate(std::static_pointer_cast<ScrollViewDelegate>(self()));
    scrollView_->pagingEnabled = true;
    scrollView_->showsHorizontalScrollIndicator = false;
    // Swiping is off, so pages change through the menu; setting the offset in code still works.
    scrollView_->setScrollEnabled(false);
    scrollView_->bounces = false;
    view()->addSubview(scrollView_);
    view()->bringSubviewToFront(menuBgView_.get());
    createViewWithPageIndex();
}

// Makes the current page's list on its first visit and reuses it afterwards. isFirstLoad_ is set
// only when the games list has just been made, so that viewWillAppear can tell this load from a
// later return.
void KQAllCollectViewController::createViewWithPageIndex() {
    auto& list = listOfPage(currentPage);
    if (!list) {
        list = KQCollectViewController::initCollection(collectTypeOfPage(currentPage, sportType_), self());
        // Set before createView, because loading the list's view already starts its first page.
        list->setD_delegate(std::static_pointer_cast<deleteCollectedCellDelegate>(self()));
        createView(list);
        if (currentPage == 0) isFirstLoad_ = true;
    } else {
        // On a return visit the button follows the rows the list already holds: none, and it is
        // hidden.
        editButton_->setHidden(list->dataArray.empty());
        if (currentPage == 0) isFirstLoad_ = false;
    }
}

// Places the list at currentPage, which must therefore be set already: page 2 on a screen 375 wide
// starts at x = 750.
void KQAllCollectViewController::createView(const std::shared_ptr<KQCollectViewController>& list) {
    const double W = collectScreenW();
    auto holder = std::make_shared<View>(
        Rect(W * static_cast<double>(currentPage), 0, W, scrollView_->frame().height()));
    scrollView_->addSubview(holder);
    holder->addSubview(list->view());  // loading the view starts the first page
}

void KQAllCollectViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    Application::shared().setStatusBarHidden(false);
    auto& list = listOfPage(currentPage);
    if (!list) return;
    // On the first appearance viewDidLoad has just started the games list, and a refresh would
    // load it twice. The flag is used up here, so the next appearance refreshes.
    if (currentPage == 0 && isFirstLoad_) isFirstLoad_ = false;  // the games list has just made its first load
    else list->refreshData();
}

void KQAllCollectViewController::viewDidAppear(bool animated) {
    KQRootViewController::viewDidAppear(animated);
    // Begin and end must carry the same page name to form a pair.
    KQUtility::pageStatisticsBeginLogPageView(kPageName);
}

void KQAllCollectViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView(kPageName);
}

void KQAllCollectViewController::backSetView() {
    if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

// The flag is flipped first, as both the button's title and the list's state are taken from the
// new value.
void KQAllCollectViewController::editOrfinish() {
    isEdit_ = !isEdit_;
    editButton_->setTitle(isEdit_ ? "完成" : "编辑");
    if (auto& list = listOfPage(currentPage)) list->deleteCollectCellWithEditingState(isEdit_);
}

// Puts the button and flag back to the resting state without calling the list, unlike
// editOrfinish.
void KQAllCollectViewController::deleteCell() {
    editButton_->setTitle("编辑");
    isEdit_ = false;
}

void KQAllCollectViewController::hiddenEditbutton(bool hidden) { editButton_->setHidden(hidden); }

// The page changes only after the 0.1 second scroll has ended, so a new list is made and loaded
// when its place is already in view.
void KQAllCollectViewController::JHeaderMenuSelectedAtIndex(long long index) {
    std::weak_ptr<KQAllCollectViewController> weak = self();
    const double offset = static_cast<double>(index) * collectScreenW();
    View::animate(
        0.1,
        [weak, offset] {
            if (auto me = weak.lock()) me->scrollView_->setContentOffset(Point(offset, 0));
        },
        [weak, index](bool) {
            auto me = weak.lock();
            if (!me) return;
            // Leaving a page while editing ends edit mode on that page first.
            if (me->isEdit_ && me->perPage != index) me->editOrfinish();
            // Must follow editOrfinish, which acts on the list of currentPage. Editing on page 0
            // and tapping tab 2 first ends editing on list 0, then opens page 2. Tapping the same
            // tab again leaves edit mode on.
            me->currentPage = index;
            me->perPage = index;
            me->createViewWithPageIndex();
        });
}

// Passes on the raw offset in points, not a page number, so the menu's marker can follow the pages
// while they move.
void KQAllCollectViewController::scrollViewDidScroll(ScrollView* scroll) {
    if (headerMenu_ && scroll) headerMenu_->JheaderChangeTipViewWith(scroll->contentOffset().x);
}
