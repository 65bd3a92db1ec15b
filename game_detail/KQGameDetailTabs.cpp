// The game detail's tabs, page container, menu and pages.

#include "game_detail/KQGameDetailTabs.h"

#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionIntroduceViewController.h"
#include "game_detail/KQDetailEmptyPage.h"
#include "game_detail/KQDetailLook.h"
#include "game_detail/KQGameDetailHeader.h"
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

// The header is held as a plain pointer and the follower captures `this`, so the header must
// outlive its use here and must not call the follower once the tabs are gone.
void KQGameDetailTabs::attach(KQGameDetailHeader& header) {
    header_ = &header;
    header.addFollower([this](const KQGameDetailHeader::Collapsed& moved, const KQGameDetailHeader::CollapseState&) {
        followHeader(moved.picture);
    });
}

// Has to run before buildMenu, which takes both the titles and the opening index from here.
void KQGameDetailTabs::plan(const std::shared_ptr<KQCompetitionModel>& game, unsigned long status) {
    auto plan = KQGameDetailTabPlan::forGame(game, status);
    menuTitleArray_ = std::move(plan.titles);
    currentPage_ = plan.currentPage;
}

// The pages stand side by side in this container, one screen width each. It must exist before a
// page is shown, because hostPage places nothing without it. It goes to the back of `parent` so
// that the views already there stay above the pages.
void KQGameDetailTabs::buildContainer(const std::shared_ptr<View>& parent, Size contentSize,
                                      const std::shared_ptr<ScrollViewDelegate>& scrollListener,
                                      const std::shared_ptr<touchDelegate>& touchListener) {
    containerScrollView_ = std::make_shared<KQTouchScrollView>(Rect(0, 0, tabsScreenW(), Device::screenSize().height));
    containerScrollView_->setContentSize(contentSize);
    containerScrollView_->setDelegate(scrollListener);
    containerScrollView_->t_delegate = touchListener;
    containerScrollView_->pagingEnabled = true;
    containerScrollView_->setBackgroundColor(Color::clear());
    // The user's swipe does not turn the pages; slideContainerTo moves the container from code.
    containerScrollView_->setScrollEnabled(false);
    parent->addSubview(containerScrollView_);
    parent->sendSubviewToBack(containerScrollView_.get());
}

void KQGameDetailTabs::buildMenu(const std::shared_ptr<View>& parent,
                                 const std::shared_ptr<JHeaderMenuDelegate>& menuListener) {
    const double top = header_ ? header_->pictureBottom() : 0;
    double menuHeight = 0, shadowHeight = 0;
    // A single tab needs no menu: the views are still built, but with height 0, so code that reads
    // the menu's height gets 0. With two or more tabs the menu takes 44 and the background 47,
    // shadow included.
    if (menuTitleArray_.size() > 1) {
        menuHeight = 44;
        shadowHeight = 3;
    }
    const double W = tabsScreenW();
    menuBgView_ = kqdetail::makeView(Rect(0, top, W, menuHeight + shadowHeight), Color::clear());
    parent->addSubview(menuBgView_);
    auto holder = kqdetail::makeView(Rect(0, 0, W, menuHeight), Color::clear());
    menuBgView_->addSubview(holder);
    if (shadowHeight > 0) {
        auto shadow = std::make_shared<ImageView>(Rect(0, menuHeight, W, shadowHeight));
        shadow->setImage(Image::named("bg_主导航阴影"));
        shadow->setBackgroundColor(Color::clear());
        menuBgView_->addSubview(shadow);
    }
    headerMenu_ = JHeaderMenu::initWithFrame(Rect(0, 0, W, menuHeight), menuTitleArray_, currentPage_, 1, false);
    headerMenu_->setJ_delegate(menuListener);
    holder->addSubview(headerMenu_);
    // The opening tab is reported to the listener by a direct call. It comes last because
    // showCurrentPage reads the height of headerMenu_ for the page's inset, and a listener may
    // show the page at once.
    menuListener->JHeaderMenuSelectedAtIndex(currentPage_);
}

// An index outside the titles, or no plan yet, gives an empty string instead of reading past the
// vector. The size is cast to signed so that both sides of the comparison have the same sign.
std::string KQGameDetailTabs::currentTitle() const {
    return currentPage_ >= 0 && currentPage_ < static_cast<long long>(menuTitleArray_.size())
               ? menuTitleArray_[static_cast<size_t>(currentPage_)]
               : std::string();
}

// Finds a page that was already made and never makes one: the result is null until showCurrentPage
// has built that tab. Introduce is not covered, since its list is reached through its own type,
// and a sport without statistics gives null.
std::shared_ptr<ViewController> KQGameDetailTabs::pageTitled(const std::string& title,
                                                             const std::string& sportType) const {
    if (title == KQGameDetailTabPlan::eventTitle()) return competitionEventVC_;
    if (title == KQGameDetailTabPlan::statisticsTitle()) {
        if (sportType == "basketball") return basketballStatisticsVC_;
        if (sportType == "football") return footballStatisticsVC_;
        return nullptr;
    }
    if (title == KQGameDetailTabPlan::videoTitle()) return competitionVideoVC_;
    if (title == KQGameDetailTabPlan::hotLineTitle()) return hotLineVC_;
    return nullptr;
}

// Null both for a missing page and for a controller that does not implement KQGameDetailPage, so
// callers test the result before using it.
KQGameDetailPage* KQGameDetailTabs::pageOf(const std::shared_ptr<ViewController>& page) {
    return dynamic_cast<KQGameDetailPage*>(page.get());
}

// `x` is the page's place in the container: on a screen 375 wide, tab 2 stands at 750. The holder
// carries that offset, so the page's own view keeps its origin at 0.
void KQGameDetailTabs::hostPage(const std::shared_ptr<ViewController>& page, double x) {
    if (!containerScrollView_ || !page) return;
    const double height = containerScrollView_->frame().height();
    auto holder = std::make_shared<View>(Rect(x, 0, tabsScreenW(), height));
    holder->setBackgroundColor(Color::clear());
    page->view()->setFrame(Rect(0, 0, tabsScreenW(), height));
    holder->addSubview(page->view());
    containerScrollView_->addSubview(holder);
}

// For a discussion that is shown again; the callers take this way only when hotLineVC_ already
// exists, not right after making it.
void KQGameDetailTabs::resumeDiscussion() {
    if (auto* p = pageOf(hotLineVC_)) {
        p->startHotLineTimer();
        p->registerForKeyboardNotifications();
    }
}

// Pages are made when their tab is first shown and kept in their fields, so a later visit finds
// the same page. The discussion is paused first, whichever tab comes; if it is the one coming
// back, its branch below resumes it. The tab is chosen by title and not by index, because the same
// index means different tabs in different plans.
KQGameDetailTabs::Shown KQGameDetailTabs::showCurrentPage(const Needs& needs) {
    if (auto* discussion = pageOf(hotLineVC_)) discussion->pauseHotLineTimer();
    const std::string title = currentTitle();
    const auto& game = needs.game;
    const double x = static_cast<double>(currentPage_) * tabsScreenW();
    const double menu = headerMenu_ ? headerMenu_->frame().height() : 0;
    const double inset = KQUtility::bgTopWHRatio() + menu;
    // A page of another subsystem, or the empty page while its slot is empty.
    auto makePage = [&](std::shared_ptr<ViewController> page) -> std::shared_ptr<ViewController> {
        // Covers an empty slot as well as a maker that returned null. The listener is set before
        // hostPage asks the page for its view.
        if (!page) page = std::make_shared<KQDetailEmptyPage>(inset);
        if (auto* p = pageOf(page)) p->setPageListener(needs.pageListener);
        hostPage(page, x);
        return page;
    };

    std::shared_ptr<ScrollView> list;
    if (title == KQGameDetailTabPlan::introduceTitle() && !title.empty()) {
        if (!competitionIntroduceVC_) {
            competitionIntroduceVC_ = KQCompetitionIntroduceViewController::initWithCompetitionModel(game, menu);
            competitionIntroduceVC_->i_delegate = needs.introduceListener;
            hostPage(competitionIntroduceVC_, x);
        }
        list = competitionIntroduceVC_->myScrollView;
    } else if (title == KQGameDetailTabPlan::eventTitle()) {
        if (!competitionEventVC_) {
            auto& maker = KQShellScreens::competitionEventPage();
            // The events are asked for only when the page is made; after that liveEventsArrived
            // keeps it current.
            Events events = needs.events ? needs.events() : Events();
            competitionEventVC_ = makePage(maker ? maker(game, events) : nullptr);
        }
        if (auto* p = pageOf(competitionEventVC_)) list = p->pageScrollView();
    } else if (title == KQGameDetailTabPlan::statisticsTitle()) {
        // `field` points at the member itself, so storing through it below keeps the page for the
        // next visit and one branch serves both sports.
        std::shared_ptr<ViewController>* field = nullptr;
        std::function<KQShellScreens::Screen(const std::shared_ptr<KQCompetitionModel>&)>* maker = nullptr;
        if (game->sportType() == "basketball") {
            field = &basketballStatisticsVC_;
            maker = &KQShellScreens::basketballStatisticsPage();
        } else if (game->sportType() == "football") {
            field = &footballStatisticsVC_;
            maker = &KQShellScreens::footballStatisticsPage();
        }
        if (field) {
            if (!*field) {
                auto page = *maker ? (*maker)(game) : nullptr;
                // A new page gets the newest event before it is given a listener and a view; a
                // page that already exists is reloaded with it instead. Without an event neither
                // happens.
                if (auto* p = pageOf(page); p && needs.lastEvent) p->startAtLiveEvent(needs.lastEvent);
                *field = makePage(page);
            } else if (needs.lastEvent) {
                if (auto* p = pageOf(*field)) p->reloadWithLiveEvent(needs.lastEvent);
            }
            if (auto* p = pageOf(*field)) list = p->pageScrollView();
        } else {
            // No statistics for this sport: an empty page, at its top.
            if (!basketballStatisticsVC_) basketballStatisticsVC_ = makePage(nullptr);
            if (auto* p = pageOf(basketballStatisticsVC_)) list = p->pageScrollView();
        }
    } else if (title == KQGameDetailTabPlan::videoTitle()) {
        const bool live = needs.status == 2 && KQGameDetailTabPlan::hasClips(game);
        if (!competitionVideoVC_) {
            auto& maker = KQShellScreens::commonVideoPage();
            competitionVideoVC_ = makePage(maker ? maker(live ? 1 : 0, game->gameId()) : nullptr);
        }
        if (auto* p = pageOf(competitionVideoVC_)) {
            // While live, the clips are requested at each visit to the tab, the first included,
            // and not only when the page is made.
            if (live) p->getVideos();
            list = p->pageScrollView();
        }
    } else if (title == KQGameDetailTabPlan::hotLineTitle()) {
        if (!hotLineVC_) {
            auto& maker = KQShellScreens::hotLinePage();
            hotLineVC_ = makePage(maker ? maker(game) : nullptr);
        } else {
            resumeDiscussion();
        }
        if (auto* p = pageOf(hotLineVC_)) list = p->pageScrollView();
    }
    // Taken after the page was made, because praiseTop asks the discussion page whether it has an
    // input field.
    const double top = praiseTop();
    follow(list);
    return {list, top};
}

// The place is 50 higher when the shown discussion has an input field: on a screen 667 high, 502
// instead of 552.
double KQGameDetailTabs::praiseTop() const {
    const double screenHeight = Device::screenSize().height;
    if (currentTitle() == KQGameDetailTabPlan::hotLineTitle()) {
        if (auto* p = pageOf(hotLineVC_); p && p->hasInputField()) return screenHeight - 165;
    }
    return screenHeight - 115;
}

// Here the index alone picks the page, 0 for the game and 1 for the discussion, and the planned
// titles play no part. Any other index follows no list. The returned top is empty, so this way
// gives no place for the praise.
KQGameDetailTabs::Shown KQGameDetailTabs::showOtherSportPage(long long index, const Needs& needs) {
    currentPage_ = index;
    std::shared_ptr<ScrollView> list;
    if (index == 0) {
        if (!otherCompetitionVC_) {
            auto& maker = KQShellScreens::otherCompetitionPage();
            otherCompetitionVC_ = maker ? maker(needs.game)
                                        : std::make_shared<KQDetailEmptyPage>(KQUtility::bgTopWHRatio());
            if (auto* p = pageOf(otherCompetitionVC_)) p->setPageListener(needs.pageListener);
            hostPage(otherCompetitionVC_, 0);
        }
        if (auto* p = pageOf(otherCompetitionVC_)) list = p->pageScrollView();
    } else if (index == 1) {
        if (!hotLineVC_) {
            auto& maker = KQShellScreens::hotLinePage();
            hotLineVC_ = maker ? maker(needs.game) : std::make_shared<KQDetailEmptyPage>(KQUtility::bgTopWHRatio());
            if (auto* p = pageOf(hotLineVC_)) p->setPageListener(needs.pageListener);
            hostPage(hotLineVC_, tabsScreenW());
        } else {
            resumeDiscussion();
        }
        if (auto* p = pageOf(hotLineVC_)) list = p->pageScrollView();
    }
    follow(list);
    return {list, std::nullopt};
}

// Empty until the clips tab has been shown once, as its page does not exist before that.
std::string KQGameDetailTabs::firstClipTitle() const {
    auto* clips = pageOf(competitionVideoVC_);
    return clips ? clips->firstClipTitle() : std::string();
}

double KQGameDetailTabs::collapseMenuHeight(bool otherSport) const {
    // Index 1 is the discussion in showOtherSportPage; there the fixed 30 counts instead of the
    // menu's own height.
    if (otherSport && currentPage_ == 1) return 30;
    return headerMenu_ ? headerMenu_->frame().height() : 0;
}

// Only the top changes, to the picture's lower edge: a picture at y -100 and 211 high puts the
// menu at 111. The header may collapse before buildMenu ran, hence the test.
void KQGameDetailTabs::followHeader(const Rect& picture) {
    if (!menuBgView_) return;
    Rect menu = menuBgView_->frame();
    menu.origin.y = picture.y() + picture.height();
    menuBgView_->setFrame(menu);
}

// Does nothing while the header is large, or when the shown tab has no page yet.
void KQGameDetailTabs::scrollShownPageToTop(const std::string& sportType) {
    if (!header_ || !header_->isHeaderSmall()) return;
    const std::string title = currentTitle();
    if (title.empty()) return;
    std::shared_ptr<ScrollView> list;
    if (title == KQGameDetailTabPlan::introduceTitle()) {
        list = competitionIntroduceVC_ ? competitionIntroduceVC_->myScrollView : nullptr;
    } else if (auto* page = pageOf(pageTitled(title, sportType))) {
        list = page->pageScrollView();
    }
    const double menu = headerMenu_ ? headerMenu_->frame().height() : 0;
    // The top lies at a negative offset because the same sum is the inset handed to the empty
    // page: with a menu of 44 and a bgTopWHRatio() of 200 the list goes to -244. The shadow's 3 is
    // not counted, as headerMenu_ is measured and not its background.
    if (list) list->setContentOffset(Point(0, -(menu + KQUtility::bgTopWHRatio())), false);
}

void KQGameDetailTabs::animateFollowedListTo(double top) {
    auto list = lastScrollView_;
    if (!list) return;
    // The block holds its own pointer to the list, so the list stays valid even if another one is
    // followed meanwhile. The offset is set without its own animation, since the enclosing block
    // supplies the 0.25 s.
    View::animate(0.25, [list, top] { list->setContentOffset(Point(0, top), false); });
}

// Before the switch the older list is set to the offset it already has, with x at 0 and without
// animation, so it stays at its height. A null `list` ends the following: animateFollowedListTo
// then does nothing, and pageAppearance does not start the discussion's timer.
void KQGameDetailTabs::follow(const std::shared_ptr<ScrollView>& list) {
    auto& last = lastScrollView_;
    if (last) last->setContentOffset(Point(0, last->contentOffset().y), false);
    last = list;
}

// Gives up the discussion's input field before the index moves on. This only records the choice;
// the page itself appears through showCurrentPage and the container moves through
// slideContainerTo.
void KQGameDetailTabs::select(long long index) {
    if (auto* discussion = pageOf(hotLineVC_); discussion && discussion->hasInputField())
        discussion->resignInputField();
    currentPage_ = index;
}

void KQGameDetailTabs::slideContainerTo(long long index, bool animated) {
    auto container = containerScrollView_;
    if (!container) return;
    const Point offset(static_cast<double>(index) * tabsScreenW(), 0);
    if (!animated) {
        container->setContentOffset(offset, false);
        return;
    }
    View::animate(0.25, [container, offset] { container->setContentOffset(offset); });
}

// The statistics reload only while their tab is shown, and only with the first of the new events;
// on a later visit showCurrentPage passes them the last event. The events page, once made, takes
// the whole list whichever tab is shown, even when nothing is new.
void KQGameDetailTabs::liveEventsArrived(const Events& all, const Events& fresh, const Events&) {
    const auto first = fresh.empty() ? nullptr : fresh.front();
    if (first && currentTitle() == KQGameDetailTabPlan::statisticsTitle()) {
        if (auto* page = pageOf(basketballStatisticsVC_)) {
            page->reloadWithLiveEvent(first);
        } else if (auto* football = pageOf(footballStatisticsVC_)) {
            football->reloadWithLiveEvent(first);
        }
    }
    if (auto* events = pageOf(competitionEventVC_)) events->reloadTableViewWithDataSource(all);
}

void KQGameDetailTabs::pageAppearance(Appearance state) {
    auto* discussion = pageOf(hotLineVC_);
    if (!discussion) return;
    // The timer starts again only if the discussion's list is the one followed last, so returning
    // to the screen on another tab leaves it stopped. The test of lastScrollView_ keeps two null
    // lists from counting as a match.
    if (state == Appearance::Appeared && lastScrollView_ && discussion->pageScrollView() == lastScrollView_) {
        discussion->startHotLineTimer();
    } else if (state == Appearance::Disappearing) {
        discussion->stopHotLineTimer();
    }
}

void KQGameDetailTabs::focusDiscussion() {
    if (auto* p = pageOf(hotLineVC_); p && p->hasInputField()) p->focusInputField();
}

void KQGameDetailTabs::showComments(const std::vector<std::shared_ptr<KQCommentModel>>& comments) {
    // Comments that arrive before showOtherSportPage(0) made the page are dropped, not kept for
    // it.
    if (auto* p = pageOf(otherCompetitionVC_)) p->reloadTableViewWithArray(comments);
}
