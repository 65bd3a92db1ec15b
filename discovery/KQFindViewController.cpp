/*
 * Runs a paged strip whose current page is named by two values together, currentIndex_ and
 * sportType_, which pageAt turns into a page. A tab tap, switchToPage and the end of a swipe all
 * lead to the same steps: store the index, set the search button, make or place the page, then
 * reload it. viewWillAppear notices a change of sport and, if the set of tabs differs, rebuilds
 * the views around the page controllers already made. The venue page also owns a city bar, which
 * the other pages take off the screen.
 */
#include "discovery/KQFindViewController.h"

#include <any>

#include "discovery/KQAllSearchViewController.h"
#include "discovery/KQLiveDiscussionViewController.h"
#include "api/models/KQVenueFilterModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQShellScreens.h"
#include "shell/KQShellTexts.h"
#include "widgets/PagedSlide.h"

using namespace platform;

namespace {
double W() { return Device::screenSize().width; }
double H() { return Device::screenSize().height; }

// A dark translucent backing: the light blur under black on system 8 and
// later, plain black of a lighter opacity before.
std::shared_ptr<View> backing(const Rect& frame, double blackOnBlur, double blackAlone) {
    auto holder = std::make_shared<View>(frame);
    holder->setBackgroundColor(Color::clear());
    // Children are placed in the holder's own coordinates, so their origin is 0, 0 wherever the
    // holder itself sits.
    const Rect inner(0, 0, frame.width(), frame.height());
    if (KQUtility::isSystemBiggerThenEight()) {
        holder->addSubview(KQUtility::creatBlurEffectWithFrame(inner, 1));
        auto black = std::make_shared<View>(inner);
        black->setBackgroundColor(Color(0, 0, 0, blackOnBlur));
        holder->addSubview(black);
    } else {
        auto black = std::make_shared<View>(inner);
        black->setBackgroundColor(Color(0, 0, 0, blackAlone));
        holder->addSubview(black);
    }
    return holder;
}
}  // namespace

std::shared_ptr<KQFindViewController> KQFindViewController::init() {
    auto tab = std::make_shared<KQFindViewController>();
    tab->canShowNoNetAlert = true;
    return tab;
}

// Works only once a shared_ptr owns the tab, so it can't be called from a constructor. Callbacks
// keep the result as a weak pointer, so that a button or an observer doesn't hold the tab alive.
std::shared_ptr<KQFindViewController> KQFindViewController::self() {
    return std::static_pointer_cast<KQFindViewController>(shared_from_this());
}

// The order here must match the arrays in pageAt, since a tab's position is used as the page
// index. The size of the result also sets the width of the paged strip.
std::vector<std::string> KQFindViewController::initTitleArrayWithSportType(const std::string& sportType) {
    std::vector<std::string> keys;
    if (sportType != "other") keys.push_back("KQ_Find_Team_Tab");
    keys.insert(keys.end(), {"KQ_Find_Stadium_Tab", "KQ_Find_VisualChart_Tab", "KQ_Find_LiveDisucussion_Tab"});
    std::vector<std::string> titles;
    for (const auto& key : keys) titles.push_back(KQShellTexts::localized(key));
    return titles;
}

// The same index means different pages: 1 is the venue list for a ball sport but the video chart
// for "other". An index outside the range gives None, which callers treat as nothing to show,
// reload or search.
KQFindViewController::Page KQFindViewController::pageAt(long index, const std::string& sportType) {
    static const Page ball[] = {Page::Teams, Page::Stadium, Page::VideoChart, Page::Forum};
    static const Page other[] = {Page::Stadium, Page::VideoChart, Page::Forum};
    if (index < 0) return Page::None;
    if (sportType == "other") return index < 3 ? other[index] : Page::None;
    return index < 4 ? ball[index] : Page::None;
}

int KQFindViewController::searchTypeForPage(Page page) {
    switch (page) {
        case Page::Teams: return 3;
        case Page::Stadium: return 4;
        case Page::VideoChart: return 2;
        default: return -1;
    }
}

// Null both before the venue page is made and when the shell supplied some other kind of screen,
// so callers test it before each use.
KQStadiumListPage* KQFindViewController::stadiumPage() const {
    return dynamic_cast<KQStadiumListPage*>(stadiumViewController_.get());
}

std::shared_ptr<ViewController> KQFindViewController::currentPageObject() const {
    switch (pageAt(currentIndex_, sportType_)) {
        case Page::Teams: return teamViewController_;
        case Page::Stadium: return stadiumViewController_;
        case Page::VideoChart: return videoChartViewController_;
        case Page::Forum: return liveDisucussionViewController_;
        default: return nullptr;
    }
}

// ------------------------------------------------------------------ building

void KQFindViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    // The observer holds the tab weakly, and a notification that comes after the tab is gone does
    // nothing.
    std::weak_ptr<KQFindViewController> weak = self();
    filterObserver_ = ObserverToken(
        NotificationCenter::defaultCenter().addObserver("REMOVEFILTERVIEW", nullptr, [weak](const Notification& n) {
            if (auto me = weak.lock()) me->changeFilterButton(n);
        }));
    // The sport, titles and index must be set before createContentView, which sizes the strip,
    // fills the menu and makes the first page from them.
    sportType_ = KQUtility::getCurrentSportType();
    titleArray_ = initTitleArrayWithSportType(sportType_);
    currentIndex_ = 0;
    needReAddSubviews_ = false;
    createContentView();
}

// The order matters: the tab bar is inserted below the title view and the strip below the tab bar,
// so each needs the one before it. The background goes in first and stays at the back.
void KQFindViewController::createContentView() {
    auto background = std::make_shared<ImageView>(Rect(0, 0, W(), H()));
    background->setImage(Image::named("bg.png"));
    view()->addSubview(background);
    createTitleView();
    initTabBarView();
    initScrollView();
}

void KQFindViewController::removeContentView() {
    // The loop runs over a copy of the list, because each removal changes the view's own list. The
    // city bar comes off too, but its member keeps it for the next showing of the venue page.
    auto subviews = view()->subviews();
    for (auto& v : subviews) v->removeFromSuperview();
}

void KQFindViewController::createTitleView() {
    titleView_ = std::make_shared<View>(Rect(0, 0, W(), 67));
    titleView_->setBackgroundColor(Color::clear());
    titleView_->addSubview(backing(Rect(0, 0, W(), 64), 0.6, 0.2));
    auto shadow = std::make_shared<ImageView>(Rect(0, 64, W(), 3));
    shadow->setImage(Image::named("bg_主导航阴影"));
    titleView_->addSubview(shadow);

    titleLabel_ = std::make_shared<Label>(Rect(100, 20, W() - 200, 44));
    titleLabel_->setText("发现");
    titleLabel_->setTextColor(Color::white());
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setFont(KQUtility::NavigationBarTitleFont());
    titleView_->addSubview(titleLabel_);

    searchButton_ = std::make_shared<Button>(Rect(W() - 49, 20, 44, 44));
    searchButton_->setImage(Image::named("icon_Search Icon.png"));
    // The insets leave a 15 by 15 icon inside the 44 by 44 touch area.
    searchButton_->setImageEdgeInsets(EdgeInsets(14, 19, 15, 10));
    std::weak_ptr<KQFindViewController> weak = self();
    searchButton_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto me = weak.lock()) me->searchButtonPressed();
        },
        ControlEventTouchUpInside);
    view()->addSubview(titleView_);
    // The button is added to the root view, not to the title view, so that createStadiumPage can
    // raise it above the city bar.
    view()->addSubview(searchButton_);
}

void KQFindViewController::initTabBarView() {
    headView_ = std::make_shared<View>(Rect(0, 64, W(), 47));
    headView_->setBackgroundColor(Color::clear());
    headView_->addSubview(backing(Rect(0, 0, W(), 44), 0.55, 0.1));
    headMenu_ = JHeaderMenu::initWithFrame(Rect(0, 0, W(), 44), titleArray_, currentIndex_, 4, true);
    headMenu_->setJ_delegate(std::static_pointer_cast<JHeaderMenuDelegate>(self()));
    headView_->addSubview(headMenu_);
    auto shadow = std::make_shared<ImageView>(Rect(0, 44, W(), 3));
    shadow->setImage(Image::named("bg_主导航阴影"));
    headView_->addSubview(shadow);
    // The title view is 67 high and this one starts at 64, so staying below it lets the title's
    // shadow fall across the tab bar.
    view()->insertSubviewBelow(headView_, titleView_.get());
}

void KQFindViewController::initScrollView() {
    // With blur, the strip fills the screen and its pages show through the bars. Without it, the
    // strip starts at 108, under the title (64) and the tabs (44), and stops 50 short of the
    // bottom: on a height of 568 it is 410 high.
    const Rect frame = KQUtility::isSystemBiggerThenEight() ? Rect(0, 0, W(), H()) : Rect(0, 108, W(), H() - 158);
    scrollView_ = std::make_shared<ScrollView>(frame);
    scrollView_->pagingEnabled = true;
    scrollView_->bounces = false;
    scrollView_->showsHorizontalScrollIndicator = false;
    scrollView_->setBackgroundColor(Color::clear());
    scrollView_->setDelegate(std::static_pointer_cast<ScrollViewDelegate>(self()));
    scrollView_->setContentSize(Size(W() * static_cast<double>(titleArray_.size()), frame.height()));
    // The offset follows the index, so a rebuilt strip opens on the page that was current: at
    // width 375, index 2 starts at 750.
    scrollView_->setContentOffset(Point(W() * static_cast<double>(currentIndex_), 0));
    view()->insertSubviewBelow(scrollView_, headView_.get());
    applySearchButtonRule();
    createViewWithPageIndex();
}

// ------------------------------------------------------------------ pages

void KQFindViewController::createViewWithPageIndex() {
    // Index 0 is the team list except for "other", where it is the venue list. Showing a different
    // page ends the team list's log.
    if (sportType_ != "other" && currentIndex_ == 0) KQUtility::pageStatisticsBeginLogPageView("team_list");
    else KQUtility::pageStatisticsEndLogPageView("team_list");
    switch (pageAt(currentIndex_, sportType_)) {
        case Page::Teams: createTeamPage(); break;
        case Page::Stadium: createStadiumPage(); break;
        case Page::VideoChart: createHotVideoPage(); break;
        case Page::Forum: createLiveDisscussionPage(); break;
        case Page::None: break;
    }
}

// Puts a page's view in the strip at the slot of currentIndex_, so the index must be stored first.
// A page made earlier keeps its place unless the strip has been rebuilt; then it moves to the new
// strip and slot, for example from x 750 to 375 when the teams tab goes away.
void KQFindViewController::placePage(const std::shared_ptr<ViewController>& page, bool created) {
    if (!page || !scrollView_) return;
    if (!created && !needReAddSubviews_) return;
    page->view()->setFrame(Rect(W() * static_cast<double>(currentIndex_), 0, W(), scrollView_->frame().height()));
    scrollView_->addSubview(page->view());
}

void KQFindViewController::removeStadiumBar() {
    if (stadiumRightNavigationView_) stadiumRightNavigationView_->removeFromSuperview();
}

void KQFindViewController::createTeamPage() {
    removeStadiumBar();
    bool created = false;
    if (!teamViewController_) {
        auto& maker = KQShellScreens::allTeams();
        // If the shell's slot is empty, missingScreen() takes the page's place, and it is kept
        // like a real page.
        teamViewController_ = maker ? maker(shared_from_this()) : KQShellScreens::missingScreen();
        created = true;
    }
    placePage(teamViewController_, created);
}

// The delegate, the first load and the city bar are set up once, when the page is made. Later
// showings only place the page if needed and put the bar back.
void KQFindViewController::createStadiumPage() {
    bool created = false;
    if (!stadiumViewController_) {
        auto& maker = KQShellScreens::stadiumList();
        stadiumViewController_ = maker ? maker(shared_from_this()) : KQShellScreens::missingScreen();
        created = true;
    }
    placePage(stadiumViewController_, created);
    if (created) {
        if (auto* page = stadiumPage()) {
            page->setDelegate(std::static_pointer_cast<StadiumDelegate>(self()));
            page->loadDataWithReloadLocation();
        }
        createStadiumNavigationItem();
    }
    // The other pages remove the bar from the view without dropping it, so it is added again here.
    // It then lies over the whole title row, and the search button has to be brought back in
    // front.
    if (stadiumRightNavigationView_) view()->addSubview(stadiumRightNavigationView_);
    if (searchButton_) view()->bringSubviewToFront(searchButton_.get());
}

void KQFindViewController::createHotVideoPage() {
    removeStadiumBar();
    bool created = false;
    if (!videoChartViewController_) {
        auto& maker = KQShellScreens::videoChart();
        videoChartViewController_ = maker ? maker(1, shared_from_this()) : KQShellScreens::missingScreen();
        created = true;
    }
    placePage(videoChartViewController_, created);
}

void KQFindViewController::createLiveDisscussionPage() {
    removeStadiumBar();
    bool created = false;
    if (!liveDisucussionViewController_) {
        liveDisucussionViewController_ = KQLiveDiscussionViewController::init();
        created = true;
    }
    placePage(liveDisucussionViewController_, created);
}

void KQFindViewController::createStadiumNavigationItem() {
    stadiumRightNavigationView_ = std::make_shared<View>(Rect(0, 20, W(), 44));
    stadiumRightNavigationView_->setBackgroundColor(Color::clear());
    // The bar spans the title bar; only its button takes touches.
    filterButton_ = std::make_shared<Button>(Rect(15, 0, 100, 44));
    filterButton_->contentHorizontalAlignment = ContentHorizontalAlignment::Left;
    // The page must already exist here, as it supplies the last chosen city; a screen that isn't a
    // venue list gets the fixed name instead.
    const std::string city = stadiumPage() ? stadiumPage()->lastChosenCityName() : std::string("北京");
    filterButton_->setTitle(city, ControlStateNormal);
    filterButton_->setTitle(city, ControlStateSelected);
    filterButton_->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
    filterButton_->setTitleColor(Color(136 / 255.0, 136 / 255.0, 136 / 255.0, 1));
    filterButton_->setImage(Image::named("icon_filter.png"));
    std::weak_ptr<KQFindViewController> weak = self();
    filterButton_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto me = weak.lock()) me->filterButtonPressed();
        },
        ControlEventTouchUpInside);
    stadiumRightNavigationView_->addSubview(filterButton_);
}

// ------------------------------------------------------------------ changing pages

void KQFindViewController::applySearchButtonRule() {
    if (searchButton_) searchButton_->setHidden(pageAt(currentIndex_, sportType_) == Page::Forum);
}

void KQFindViewController::switchToPage(long index) {
    JHeaderMenuSelectedAtIndex(index);
    if (headMenu_) headMenu_->changeSelectedItemWithIndex(index);
}

// The index changes inside the closure given to the slide, so leavePageFor still compares against
// the page being left. Inside, the index is stored first because the three calls after it read it.
void KQFindViewController::JHeaderMenuSelectedAtIndex(long long index) {
    if (!scrollView_) return;
    leavePageFor(static_cast<long>(index));
    widgets::slideToPage(scrollView_, index, weak_from_this(), [this, index] {
        currentIndex_ = static_cast<long>(index);
        applySearchButtonRule();
        createViewWithPageIndex();
        reloadData();
    });
}

void KQFindViewController::leavePageFor(long index) {
    // The pages stay in the strip when another is shown: a field of the
    // page left (the forum's) gives up the keyboard, which would otherwise
    // stay over the next page.
    if (scrollView_ && index != currentIndex_) scrollView_->endEditing(true);
}

void KQFindViewController::scrollViewDidScroll(ScrollView* scroll) {
    // Calls from a strip other than the current one are ignored, such as one that viewWillAppear
    // has replaced.
    if (scroll != scrollView_.get()) return;
    if (headMenu_) headMenu_->JheaderChangeTipViewWith(scroll->contentOffset().x);
}

void KQFindViewController::scrollViewDidEndDecelerating(ScrollView* scroll) {
    if (scroll != scrollView_.get()) return;
    // This must run before currentIndex_ is overwritten, or the two indexes would be equal and the
    // keyboard would stay. The division drops the fraction: an offset of 750 at width 375 gives
    // page 2.
    leavePageFor(static_cast<long>(scroll->contentOffset().x / W()));
    currentIndex_ = static_cast<long>(scroll->contentOffset().x / W());
    if (headMenu_) headMenu_->changeSelectedItemWithIndex(currentIndex_);
    applySearchButtonRule();
    createViewWithPageIndex();
    reloadData();
}

// Brings only the current page up to date; the others wait until they are shown. Reload slots the
// shell left empty are skipped.
void KQFindViewController::reloadData() {
    const std::string sport = KQUtility::getCurrentSportType();
    switch (pageAt(currentIndex_, sport)) {
        case Page::Teams:
            if (auto& reload = KQShellScreens::allTeamsReload(); reload && teamViewController_)
                reload(teamViewController_);
            break;
        case Page::Stadium:
            // The venue list reloads only when its sport differs, so returning to it with the same
            // sport keeps what it shows.
            if (auto* page = stadiumPage(); page && page->sportType() != sport) {
                page->setSportType(sport);
                page->reloadStadiumData();
            }
            break;
        case Page::VideoChart:
            if (auto& reload = KQShellScreens::videoChartReload(); reload && videoChartViewController_)
                reload(videoChartViewController_);
            break;
        default: break;
    }
}

// ------------------------------------------------------------------ appearing

void KQFindViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    const std::string sport = KQUtility::getCurrentSportType();
    if (sport == sportType_) return;
    // Two ball sports share the same four tabs, so the views and the index can stay and only the
    // current page reloads.
    if (sport != "other" && sportType_ != "other") {
        sportType_ = sport;
        reloadData();
        return;
    }
    // Only ball sports have the teams tab in front, so the index shifts by one to stay on the same
    // page: the video chart goes from 2 to 1 for "other", and back to 2. The team list has no
    // match there, so index 0 stays 0 and becomes the venue list.
    if (sport == "other") currentIndex_ = currentIndex_ > 0 ? currentIndex_ - 1 : 0;
    else currentIndex_ += 1;
    sportType_ = sport;
    titleArray_ = initTitleArrayWithSportType(sportType_);
    if (scrollView_) {
        scrollView_->removeFromSuperview();
        scrollView_.reset();
    }
    // Set before createContentView, which ends by placing the current page. It stays set, so the
    // pages not shown now are also moved to the new strip when their turn comes.
    needReAddSubviews_ = true;
    removeContentView();
    createContentView();
    reloadData();
}

void KQFindViewController::viewDidAppear(bool animated) {
    KQRootViewController::viewDidAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView("find");
}

void KQFindViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView("find");
}

// ------------------------------------------------------------------ search and filter

void KQFindViewController::searchButtonPressed() {
    const int type = searchTypeForPage(pageAt(currentIndex_, sportType_));
    // The forum and an index without a page have no search type, so nothing opens.
    if (type < 0) return;
    auto* nav = navigationController();
    if (!nav) return;
    nav->pushViewController(KQAllSearchViewController::initWithSearchType(type), true);
}

// Hides the title and the search button while the filter is open; the "REMOVEFILTERVIEW"
// notification brings them back through changeFilterButton.
void KQFindViewController::filterButtonPressed() {
    if (auto* page = stadiumPage()) page->creatFilterView();
    if (titleLabel_) titleLabel_->setHidden(true);
    if (searchButton_) searchButton_->setHidden(true);
}

void KQFindViewController::updateCityName(const std::string& cityName) {
    if (!filterButton_) return;
    filterButton_->setTitle(cityName, ControlStateNormal);
    filterButton_->setTitle(cityName, ControlStateSelected);
}

void KQFindViewController::changeFilterButton(const Notification& notification) {
    // The pointer form of any_cast gives null for another type instead of throwing. Without a
    // filter or a city the button keeps its old name, but the title still returns.
    if (const auto* filter = std::any_cast<std::shared_ptr<KQVenueFilterModel>>(&notification.object)) {
        if (*filter && (*filter)->cityName()) updateCityName(*(*filter)->cityName());
    }
    std::weak_ptr<KQFindViewController> weak = self();
    // The title and search button return a quarter of a second later, and not at all if the tab is
    // gone by then.
    dispatchMainAfter(0.25, [weak] {
        if (auto me = weak.lock()) me->showTitleLabelAndSearchButton();
    });
}

void KQFindViewController::showTitleLabelAndSearchButton() {
    if (titleLabel_) titleLabel_->setHidden(false);
    if (searchButton_) searchButton_->setHidden(false);
    // The forum keeps its button hidden.
    applySearchButtonRule();
}
